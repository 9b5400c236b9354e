#pragma once

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "core/routes/app_scope.h"
#include "features/auth/domain/entities/profile.h"
#include "features/report/domain/enums/report_type.h"
#include "features/report/domain/enums/time_range.h"

class KimoDialog;
class QCalendarWidget;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

// The filter bar of a report page: report kind, restaurant, time range with its
// two dates and, for sales by product, a keyword. It owns the range and the
// dates; the kind, the restaurant and the keyword entry follow what the page
// passes in with showFilters(). Every change goes to the page through a callback.
class ReportFilter : public QWidget {
  Q_OBJECT

 public:
  using Clock = std::function<QDateTime()>;

  static inline const QString kNoDate = QStringLiteral("Chọn ngày");
  static inline const QDate kFirstDay{2020, 1, 1};

  // reportTypes: the kinds the page offers, never empty. clock gives "now"
  // (the local clock when empty).
  ReportFilter(QList<ReportType> reportTypes, const AppScope& scope, Clock clock = {},
               QWidget* parent = nullptr);

  // The kind and restaurant the report state holds; rebuilds the bar.
  void showFilters(ReportType selectedType, qint64 restaurantId);

  void setOnReportTypeChanged(std::function<void(ReportType)> callback) {
    onReportTypeChanged_ = std::move(callback);
  }
  void setOnDateRangeChanged(std::function<void(const QDateTime&, const QDateTime&)> callback) {
    onDateRangeChanged_ = std::move(callback);
  }
  void setOnKeywordSubmitted(std::function<void(const QString&)> callback) {
    onKeywordSubmitted_ = std::move(callback);
  }
  void setOnRestaurantChanged(std::function<void(const RestaurantDto&)> callback) {
    onRestaurantChanged_ = std::move(callback);
  }

  // Start and end of a range at `now`; custom keeps the given dates.
  static std::pair<QDateTime, QDateTime> rangeDates(TimeRange range, const QDateTime& now,
                                                    const QDateTime& customStart, const QDateTime& customEnd);

  TimeRange timeRange() const { return range_; }
  QDateTime startDate() const { return start_; }
  QDateTime endDate() const { return end_; }
  QList<ReportType> offeredTypes() const { return types_; }

  QComboBox* reportTypeBox() const { return typeBox_; }
  QComboBox* restaurantBox() const { return restaurantBox_; }
  QComboBox* timeRangeBox() const { return rangeBox_; }
  QPushButton* startDateBox() const { return startBox_; }
  QPushButton* endDateBox() const { return endBox_; }
  // Present only while the kind is sales by product.
  QLineEdit* keywordField() const { return keyword_; }
  // The open date picker, if any, and its calendar.
  KimoDialog* datePicker() const;
  QCalendarWidget* datePickerCalendar() const { return calendar_; }

 private:
  QWidget* captioned(const QString& caption, QWidget* control);
  void rebuildKinds();
  void rebuildRestaurants();
  void rebuildKeyword();
  void refreshDates();
  QString keywordHint() const;
  void pickRange(TimeRange range);
  void selectDate(bool start);
  QList<RestaurantDto> restaurants() const;
  QDateTime now() const;

  QList<ReportType> types_;
  AppScope scope_;
  Clock clock_;
  ReportType selectedType_;
  qint64 restaurantId_ = 0;
  TimeRange range_ = TimeRange::today;
  QDateTime start_;
  QDateTime end_;

  QHBoxLayout* secondRow_ = nullptr;
  QComboBox* typeBox_ = nullptr;
  QComboBox* restaurantBox_ = nullptr;
  QComboBox* rangeBox_ = nullptr;
  QPushButton* startBox_ = nullptr;
  QPushButton* endBox_ = nullptr;
  QWidget* keywordPart_ = nullptr;
  QLineEdit* keyword_ = nullptr;
  QPointer<KimoDialog> picker_;
  QCalendarWidget* calendar_ = nullptr;

  std::function<void(ReportType)> onReportTypeChanged_;
  std::function<void(const QDateTime&, const QDateTime&)> onDateRangeChanged_;
  std::function<void(const QString&)> onKeywordSubmitted_;
  std::function<void(const RestaurantDto&)> onRestaurantChanged_;
};
