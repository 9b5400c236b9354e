#pragma once

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

#include "core/presentation/ui_kit/dialogs/kimo_dialog.h"
#include "features/order/data/models/customer_model.h"

class KimoButton;
class KimoSearchField;
class KimoText;
class KimoTextField;
class LoadingOverlay;
class OrderActionCubit;
class OrderRemoteDataSource;
class QComboBox;
class QStackedWidget;
class QVBoxLayout;

// Sets the customer of an order: staff search the back office's customers by
// a keyword and pick one, or create one with the typed phone number when no
// customer has it. The search waits 250 ms after the last edit. A pick is
// attached to the order through the order screen's action holder; the dialog
// then runs onSelected and closes. After a failed attach it stays open (the
// order screen shows the failure).
class CustomerPickerDialog : public KimoDialog {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kSearchDebounce{250};

  // onSelected: run (not awaited) once the order holds the picked customer.
  CustomerPickerDialog(qint64 orderId, std::function<void()> onSelected, OrderActionCubit* actionCubit,
                       QWidget* parent = nullptr);

  qint64 orderId() const { return orderId_; }
  OrderActionCubit* actionCubit() const { return actionCubit_; }
  // What the dialog does after a successful pick: calls onSelected and closes.
  void finishSelection();

  // A phone number a customer can be created with: ten characters, "0" then
  // anything but "0", then eight digits.
  static bool isValidPhoneNumber(const QString& text);

  // State and views, for tests.
  const QList<CustomerModel>& customers() const { return customers_; }
  bool isLoading() const { return loading_; }
  bool isUpdating() const { return updating_; }
  bool isCreateFormShown() const;
  const QTimer& searchTimer() const { return searchTimer_; }
  KimoSearchField* searchField() const { return search_; }
  KimoButton* createNewButton() const { return createNew_; }
  KimoText* emptyView() const { return empty_; }
  QWidget* spinner() const { return spinner_; }
  QList<KimoButton*> chooseButtons() const { return chooseButtons_; }
  KimoTextField* phoneField() const { return phone_; }
  KimoTextField* firstNameField() const { return firstName_; }
  KimoTextField* lastNameField() const { return lastName_; }
  QComboBox* genderBox() const { return gender_; }
  KimoButton* createButton() const { return create_; }
  KimoButton* backButton() const { return back_; }
  KimoButton* cancelButton() const { return cancel_; }
  LoadingOverlay* overlay() const { return overlay_; }

 protected:
  void done(int result) override;

 private:
  QWidget* buildSearchView();
  QWidget* buildCreateForm();
  void searchCustomers(const QString& text);
  QCoro::Task<void> runSearch(QString keyword, bool first);
  QCoro::Task<void> createCustomer();
  QCoro::Task<void> selectCustomer(qint64 customerId);
  void showCreateForm(bool shown);
  void setUpdating(bool updating);
  void refreshSearchView();
  void rebuildList();

  qint64 orderId_;
  std::function<void()> onSelected_;
  QPointer<OrderActionCubit> actionCubit_;
  OrderRemoteDataSource* dataSource_;

  QList<CustomerModel> customers_;
  bool loading_ = false;
  bool updating_ = false;
  bool closed_ = false;
  QTimer searchTimer_;
  QString pendingKeyword_;
  quint64 searchGeneration_ = 0;

  LoadingOverlay* overlay_ = nullptr;
  QStackedWidget* views_ = nullptr;
  KimoSearchField* search_ = nullptr;
  KimoButton* createNew_ = nullptr;
  QWidget* spinner_ = nullptr;
  KimoText* empty_ = nullptr;
  QWidget* listScroll_ = nullptr;
  QVBoxLayout* list_ = nullptr;
  QList<KimoButton*> chooseButtons_;
  KimoTextField* phone_ = nullptr;
  KimoTextField* firstName_ = nullptr;
  KimoTextField* lastName_ = nullptr;
  QComboBox* gender_ = nullptr;
  KimoButton* create_ = nullptr;
  KimoButton* back_ = nullptr;
  KimoButton* cancel_ = nullptr;
};
