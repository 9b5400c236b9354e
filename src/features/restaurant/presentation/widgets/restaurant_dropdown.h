#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/routes/app_scope.h"
#include "features/auth/domain/entities/profile.h"

class QComboBox;

// Picks one of the signed-in profile's restaurants. It keeps no selection of
// its own: the caller passes the selected id back after every change. Shows
// nothing (and takes no space) until the session has a profile. A name too
// wide for the box or for its menu row ends in "…", and its tooltip shows it whole.
class RestaurantDropdown : public QWidget {
  Q_OBJECT

 public:
  static inline const QString noRestaurantText = QStringLiteral("Không có nhà hàng");

  explicit RestaurantDropdown(const AppScope& scope, QWidget* parent = nullptr);

  void setSelectedId(std::optional<qint64> id);
  std::optional<qint64> selectedId() const { return selectedId_; }
  // Called with the picked restaurant, never with none.
  void setOnChanged(std::function<void(const RestaurantDto&)> onChanged) {
    onChanged_ = std::move(onChanged);
  }

  // The restaurant shown: the selected one, else the first of the list.
  std::optional<RestaurantDto> shownRestaurant() const;
  QList<RestaurantDto> choices() const;
  QComboBox* comboBox() const { return combo_; }

 private:
  void rebuild();

  AppScope scope_;
  std::optional<qint64> selectedId_;
  std::function<void(const RestaurantDto&)> onChanged_;
  QComboBox* combo_;
};
