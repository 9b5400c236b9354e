/*
 * Runs a two-page dialog that attaches a customer to an order: one page searches, the other
 * creates a customer from the searched phone number. Edits restart a timer whose timeout runs the
 * search; the reply replaces customers_ and rebuilds the cards. A card's button and a successful
 * create both go through selectCustomer, which updates the order through the action cubit and
 * closes the dialog on success. searchGeneration_ discards outdated replies, updating_ blocks a
 * second pick, and closed_ stops coroutines that resume after closing. The coroutines also hold a
 * QPointer to the dialog, since it can be destroyed while they wait.
 */
#include "features/order/presentation/dialogs/customer_picker_dialog.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <exception>

#include "core/errors/error_message.h"
#include "core/logs/talker_service.h"
#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/feedback/kimo_spinner.h"
#include "core/presentation/ui_kit/icons/kimo_icons.h"
#include "core/presentation/ui_kit/inputs/kimo_search_field.h"
#include "core/presentation/ui_kit/inputs/kimo_text_field.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/loading_overlay.h"
#include "core/presentation/widgets/popup_placement.h"
#include "core/presentation/widgets/toast_helper.h"
#include "core/theme/app_theme.h"
#include "core/utils/start_detached.h"
#include "di/service_locator.h"
#include "features/order/data/datasources/order_remote_data_source.h"
#include "features/order/presentation/cubit/order_action_cubit.h"
#include "l10n/app_localizations.h"

namespace {

// The text of the current language.
QString tr2(const char* vietnamese, const char* english) {
  // The language is read at the moment of the call, so a label set once at construction keeps the
  // language the dialog was opened in.
  return QString::fromUtf8(AppLocalizations::current().isVietnamese() ? vietnamese : english);
}

// ASCII digits only; QChar::isDigit would also accept digits of other scripts.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The selectors match on the object names set in GenderBox, so a rename must be made in both
// places. The native arrow is sized to nothing because paintEvent draws its own, and the 36 px
// right padding keeps the text clear of it.
const char* kGenderStyle =
    "QComboBox#genderPicker { background: white; border: 1px solid #BDBDBD; border-radius: 8px;"
    " padding: 0 36px 0 12px; color: #212121; font-size: 14px; combobox-popup: 0; }"
    "QComboBox#genderPicker:focus, QComboBox#genderPicker:on { border-color: #F9660C; }"
    "QComboBox#genderPicker::drop-down { border: none; width: 32px; }"
    "QComboBox#genderPicker::down-arrow { image: none; width: 0; height: 0; }"
    "QListView#genderMenu { background: white; border: 1px solid #EEEEEE; border-radius: 8px; padding: 4px;"
    " outline: none; font-size: 14px; color: #212121; }"
    "QListView#genderMenu::item { min-height: 36px; padding: 0 8px; border-radius: 6px; }"
    "QListView#genderMenu::item:selected { background: rgba(249, 102, 12, 26); color: #212121; }";

// The drop-down of the station's look: the kit's chevron, a plain list under the box.
class GenderBox : public QComboBox {
 public:
  explicit GenderBox(QWidget* parent) : QComboBox(parent) {
    setObjectName(QStringLiteral("genderPicker"));
    auto* menu = new QListView(this);
    menu->setObjectName(QStringLiteral("genderMenu"));
    setView(menu);
    setStyleSheet(QString::fromLatin1(kGenderStyle));
    // The combo box's default delegate does not honour the ::item rules of a style sheet; a
    // QStyledItemDelegate does, which gives the rows their height and rounding.
    setItemDelegate(new QStyledItemDelegate(this));
  }

  void showPopup() override {
    QComboBox::showPopup();
    // Must follow the base call, because the popup has a position to correct only once it is
    // shown.
    keepPopupInWindow(this);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QComboBox::paintEvent(event);
    QPainter p(this);
    // Drawn over the finished box. The 20 px glyph starts 32 px from the right edge, which leaves
    // 12 px beside it; at a height of 44 it starts at y = 12.
    KimoIcons::paint(p, QRectF(width() - 32, (height() - 20) / 2.0, 20, 20), KimoGlyph::chevronDown,
                     KimoColors::textSecondary);
  }
};

// One found customer: name, phone and the choose button.
QWidget* customerCard(const CustomerModel& customer, KimoButton* choose) {
  // Builds the card without a parent; the layout it is added to gives it one. The button comes in
  // from the caller, which has already wired it, and is owned by the card from here on, so
  // deleting the card deletes the button too.
  const AppThemeData& theme = AppTheme::light();
  auto* card = new QFrame;
  card->setProperty("kimoCard", true);
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(12);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* name = new KimoText(customer.fullName, KimoTextStyle::nonSelectable, card);
  name->setFontWeight(500);
  name->setMaxLines(1);
  texts->addWidget(name);
  auto* phone = new KimoText(customer.phone, KimoTextStyle::nonSelectable, card);
  phone->setTextStyle(theme.text.bodySmall);
  texts->addWidget(phone);
  row->addLayout(texts, 1);
  choose->setParent(card);
  row->addWidget(choose, 0, Qt::AlignVCenter);
  return card;
}

}  // namespace

CustomerPickerDialog::CustomerPickerDialog(qint64 orderId, std::function<void()> onSelected,
                                           OrderActionCubit* actionCubit, QWidget* parent)
    : KimoDialog(tr2("Khách hàng", "Customer"), new QWidget, parent),
      orderId_(orderId),
      onSelected_(std::move(onSelected)),
      actionCubit_(actionCubit),
      dataSource_(sl.get<OrderRemoteDataSource>()) {
  titleView()->setTextStyle(AppTheme::light().text.titleLarge.withSize(20).withWeight(600));
  setShowCloseButton(true);
  setDialogWidth(520);
  card()->setFixedHeight(600);

  views_ = new QStackedWidget;
  // The order fixes the page numbers: 0 is the search and 1 the create form. showCreateForm and
  // isCreateFormShown rely on them.
  views_->addWidget(buildSearchView());
  views_->addWidget(buildCreateForm());
  // The overlay wraps the whole stack, so it covers whichever page is open while a pick is being
  // attached.
  overlay_ = new LoadingOverlay(views_, content());
  auto* holder = new QVBoxLayout(content());
  holder->setContentsMargins(0, 0, 0, 0);
  holder->addWidget(overlay_);

  back_ = new KimoButton(tr2("Trở về", "Back"), KimoButtonVariant::ghost, KimoButtonSize::small);
  back_->setOnPressed([this] { showCreateForm(false); });
  back_->hide();
  cancel_ = new KimoButton(tr2("Hủy", "Cancel"), KimoButtonVariant::ghost, KimoButtonSize::small);
  cancel_->setOnPressed([this] { reject(); });
  setActions({back_, cancel_});

  // Single shot, so one pause in typing gives one search. The timeout reads pendingKeyword_ when
  // it fires and therefore uses the latest text.
  searchTimer_.setSingleShot(true);
  searchTimer_.setInterval(kSearchDebounce);
  connect(&searchTimer_, &QTimer::timeout, this, [this] {
    startDetached(runSearch(pendingKeyword_, false), QStringLiteral("CustomerPickerDialog.search"));
  });

  // The first list: customers for the empty keyword.
  loading_ = true;
  // Needs the widgets of buildSearchView, so it cannot move above the view setup. It puts the
  // spinner up before the first request starts.
  refreshSearchView();
  startDetached(runSearch(QString(), true), QStringLiteral("CustomerPickerDialog.load"));
}

bool CustomerPickerDialog::isValidPhoneNumber(const QString& text) {
  // The length is tested first, which makes at(0) and at(1) valid for short or empty text.
  // "0912345678" passes, "0012345678" fails on its second character and "091234567" fails with
  // nine characters.
  if (text.size() != 10 || text.at(0) != QLatin1Char('0') || text.at(1) == QLatin1Char('0')) return false;
  for (qsizetype i = 2; i < text.size(); ++i) {
    if (!isDigit(text.at(i))) return false;
  }
  return true;
}

bool CustomerPickerDialog::isCreateFormShown() const { return views_->currentIndex() == 1; }

void CustomerPickerDialog::finishSelection() {
  // Copied to the stack because closing may destroy the dialog and its member with it. The
  // callback runs after accept(), so it finds the dialog already closed, and nothing below
  // accept() may touch a member.
  const std::function<void()> onSelected = onSelected_;
  accept();
  if (onSelected) onSelected();
}

void CustomerPickerDialog::done(int result) {
  // A search still waiting never runs; replies after this are dropped.
  closed_ = true;
  // accept() and reject() both end in done() in QDialog, so this one override covers a pick, the
  // cancel button and the Escape key.
  searchTimer_.stop();
  KimoDialog::done(result);
}

// Search view.

QWidget* CustomerPickerDialog::buildSearchView() {
  auto* view = new QWidget;
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  search_ =
      new KimoSearchField(tr2("Nhập và bấm enter để tìm kiếm", "Enter and press enter to search"), view);
  // Typing and Enter take the same path: Enter also restarts the delay instead of searching at
  // once.
  search_->setOnChanged([this](const QString& text) { searchCustomers(text); });
  search_->setOnSubmitted([this](const QString& text) { searchCustomers(text); });
  column->addWidget(search_);

  createNew_ = new KimoButton(tr2("Tạo khách hàng mới", "Create new customer"), KimoButtonVariant::primary,
                              KimoButtonSize::medium, view);
  createNew_->setGlyph(KimoGlyph::add);
  createNew_->setOnPressed([this] { showCreateForm(true); });
  column->addWidget(createNew_, 0, Qt::AlignLeft);

  // The spinner, the empty text and the list each take the stretch of the same column.
  // refreshSearchView shows exactly one of them at a time, so they appear to share one place.
  spinner_ = new QWidget(view);
  auto* spin = new QVBoxLayout(spinner_);
  spin->setContentsMargins(0, 32, 0, 32);
  spin->addWidget(new KimoSpinner(32, KimoColors::primary, 3.0, spinner_), 0, Qt::AlignHCenter);
  spin->addStretch(1);
  column->addWidget(spinner_, 1);

  empty_ = new KimoText(QString(), KimoTextStyle::nonSelectable, view);
  empty_->setTextStyle(AppTheme::light().text.bodyMedium.withColor(KimoColors::textSecondary));
  empty_->setTextAlign(Qt::AlignHCenter | Qt::AlignTop);
  empty_->setContentsMargins(0, 32, 0, 0);
  column->addWidget(empty_, 1);

  auto* list = new QWidget;
  list_ = new QVBoxLayout(list);
  list_->setContentsMargins(0, 0, 4, 0);
  list_->setSpacing(8);
  auto* scroll = new QScrollArea(view);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(list);
  listScroll_ = scroll;
  column->addWidget(listScroll_, 1);
  return view;
}

void CustomerPickerDialog::refreshSearchView() {
  // Derives the whole page from loading_, customers_ and the typed text. Call it after changing
  // any of these, or the page keeps showing the earlier state.
  const QString text = search_->text();
  // Offered only once the search has answered that nobody has this number.
  createNew_->setVisible(!loading_ && customers_.isEmpty() && !text.isEmpty() && isValidPhoneNumber(text));
  spinner_->setVisible(loading_);
  empty_->setVisible(!loading_ && customers_.isEmpty());
  empty_->setText(text.isEmpty() ? tr2("Không tìm thấy khách hàng", "No customers found")
                                 : tr2("Không tìm thấy khách hàng phù hợp", "No matching customers found"));
  listScroll_->setVisible(!loading_ && !customers_.isEmpty());
}

void CustomerPickerDialog::rebuildList() {
  // Takes out the trailing stretch as well, which has no widget, so the loop ends with an empty
  // layout. The old cards are hidden at once because deleteLater() keeps them alive until control
  // returns to the event loop, and they would otherwise show behind the new ones.
  while (QLayoutItem* item = list_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  // These pointers belong to the cards just scheduled for deletion, so they must go before new
  // ones are added.
  chooseButtons_.clear();
  for (const CustomerModel& customer : customers_) {
    auto* choose = new KimoButton(tr2("Chọn", "Choose"), KimoButtonVariant::success, KimoButtonSize::small);
    // The id is captured by value: customers_ is replaced by the next search, and a reference into
    // it would dangle.
    const qint64 id = customer.id;
    choose->setOnPressed(
        [this, id] { startDetached(selectCustomer(id), QStringLiteral("CustomerPickerDialog.select")); });
    chooseButtons_.append(choose);
    QWidget* card = customerCard(customer, choose);
    list_->addWidget(card);
    card->show();
  }
  list_->addStretch(1);
}

void CustomerPickerDialog::searchCustomers(const QString& text) {
  // Typing "09" and then "098" within the delay stops the first timer, so only "098" is sent. The
  // spinner is already up during the delay, which also hides the old cards so that none can be
  // picked for the new text.
  searchTimer_.stop();
  ++searchGeneration_;  // an answer for an earlier text no longer fills the list
  loading_ = true;
  pendingKeyword_ = text;
  refreshSearchView();
  searchTimer_.start();
}

// The keyword is taken by value so that it lives in the coroutine frame across the await.
QCoro::Task<void> CustomerPickerDialog::runSearch(QString keyword, bool first) {
  QPointer<CustomerPickerDialog> self(this);
  // The first load does not raise the counter, so it stays at 0 until something is typed. If the
  // user types before its reply arrives, searchCustomers makes the counter 1 and the reply tagged
  // 0 is dropped. A timed search takes a new number of its own.
  const quint64 generation = first ? searchGeneration_ : ++searchGeneration_;
  std::optional<QString> failure;
  QList<CustomerModel> found;
  try {
    found = co_await dataSource_->searchCustomers(keyword);
  } catch (...) {
    failure = errorMessage(std::current_exception());
  }
  // The dialog pointer is tested first, since the other two operands read members. A dropped reply
  // leaves loading_ alone because the newer search still owns the spinner.
  if (!self || closed_ || generation != searchGeneration_) co_return;
  loading_ = false;
  if (failure) {
    ToastHelper::showError(this,
                           (first ? tr2("Lỗi tải danh sách khách hàng: ", "Error loading customer list: ")
                                  : tr2("Lỗi tìm kiếm khách hàng: ", "Error searching customers: ")) +
                               *failure);
  } else {
    // Reached only on success; after a failure customers_ and its cards stay as they were.
    customers_ = found;
    rebuildList();
  }
  refreshSearchView();
}

// Create form.

QWidget* CustomerPickerDialog::buildCreateForm() {
  auto* form = new QWidget;
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* heading =
      new KimoText(tr2("Tạo khách hàng mới", "Create new customer"), KimoTextStyle::nonSelectable, form);
  heading->setTextStyle(AppTheme::light().text.titleMedium);
  column->addWidget(heading);
  phone_ = new KimoTextField(tr2("Số điện thoại", "Phone number"), QString(), 1, form);
  // Read-only because the number is the one that was searched for; changing it means going back to
  // the search page.
  phone_->lineEdit()->setReadOnly(true);
  column->addWidget(phone_);
  firstName_ = new KimoTextField(tr2("Tên", "First Name"), QString(), 1, form);
  column->addWidget(firstName_);
  lastName_ = new KimoTextField(tr2("Họ", "Last Name"), QString(), 1, form);
  column->addWidget(lastName_);
  gender_ = new GenderBox(form);
  gender_->setCursor(Qt::PointingHandCursor);
  gender_->setPlaceholderText(tr2("Giới tính", "Gender"));
  // The item data, not the row index, is what createCustomer sends: the first row has index 0 but
  // sends 1.
  gender_->addItem(tr2("Nam", "Male"), 1);
  gender_->addItem(tr2("Nữ", "Female"), 2);
  gender_->addItem(tr2("Khác", "Other"), 3);
  // No row chosen: the box shows its placeholder, and createCustomer refuses to go on until the
  // index is 0 or more.
  gender_->setCurrentIndex(-1);
  gender_->setMinimumHeight(44);
  column->addSpacing(8);  // the text fields keep room for an error line below them
  column->addWidget(gender_);
  column->addSpacing(8);
  create_ = new KimoButton(tr2("Tạo", "Create"), KimoButtonVariant::primary, KimoButtonSize::medium, form);
  create_->setFullWidth(true);
  create_->setOnPressed(
      [this] { startDetached(createCustomer(), QStringLiteral("CustomerPickerDialog.create")); });
  column->addWidget(create_);
  column->addStretch(1);
  return form;
}

void CustomerPickerDialog::showCreateForm(bool shown) {
  // Copied each time the form opens, so the field follows the latest search. Going back keeps the
  // names and gender already entered.
  if (shown) phone_->setText(search_->text());
  views_->setCurrentIndex(shown ? 1 : 0);
  back_->setVisible(shown);
  (shown ? firstName_->editor() : static_cast<QWidget*>(search_->lineEdit()))->setFocus();
}

QCoro::Task<void> CustomerPickerDialog::createCustomer() {
  // Trimmed before the checks, so a name of blanks counts as empty. The checks stop at the first
  // missing entry and show one message at a time.
  const QString firstName = firstName_->text().trimmed();
  const QString lastName = lastName_->text().trimmed();
  if (firstName.isEmpty()) {
    ToastHelper::showError(this, tr2("Vui lòng nhập tên", "Please enter first name"));
    co_return;
  }
  if (lastName.isEmpty()) {
    ToastHelper::showError(this, tr2("Vui lòng nhập họ", "Please enter last name"));
    co_return;
  }
  if (gender_->currentIndex() < 0) {
    ToastHelper::showError(this, tr2("Vui lòng chọn giới tính", "Please select gender"));
    co_return;
  }
  QPointer<CustomerPickerDialog> self(this);
  QPointer<OrderActionCubit> action = actionCubit_;
  std::optional<CustomerEntity> created;
  if (action) {
    create_->setLoading(true);  // one customer per press
    created = co_await action->createCustomer(firstName, gender_->currentData().toLongLong(), lastName,
                                              search_->text());
    // Tested before touching create_, which is gone if the dialog was destroyed during the
    // request. A customer created after closing is not attached to the order.
    if (!self || closed_) co_return;
    create_->setLoading(false);
  }
  // Covers both a failed request and a missing action cubit, in which case nothing was sent. The
  // form stays filled in for another try.
  if (!created) {
    ToastHelper::showError(this, tr2("Không thể tạo khách hàng", "Failed to create customer"));
    co_return;
  }
  startDetached(selectCustomer(created->id), QStringLiteral("CustomerPickerDialog.select"));
  // selectCustomer runs up to its first suspension before startDetached returns, so it may already
  // have closed or destroyed the dialog.
  if (self && !closed_) {
    ToastHelper::showSuccess(this, tr2("Tạo khách hàng thành công", "Customer created successfully"));
  }
}

// Selection.

void CustomerPickerDialog::setUpdating(bool updating) {
  updating_ = updating;
  overlay_->setLoading(updating, tr2("Cập nhật", "Update"));
}

QCoro::Task<void> CustomerPickerDialog::selectCustomer(qint64 customerId) {
  QPointer<CustomerPickerDialog> self(this);
  QPointer<OrderActionCubit> action = actionCubit_;
  // One attach at a time: a second press while the first is running returns without a request.
  if (!action || updating_) co_return;
  setUpdating(true);
  try {
    co_await action->updateCustomerInfo(customerId, orderId_);
    if (!self || closed_) co_return;
    // A failed attach is toasted by the order screen, which listens to the same holder.
    if (action && action->state().status == BaseStatus::success) {
      // updating_ stays true on this path, so a late press on the closing dialog starts nothing.
      finishSelection();
      co_return;
    }
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    TalkerService::handle(error);
    if (!self || closed_) co_return;
    ToastHelper::showError(this,
                           tr2("Lỗi chọn khách hàng: ", "Error selecting customer: ") + errorMessage(error));
  }
  // Reached when the update did not succeed or threw; lifting the overlay lets staff pick again.
  if (self && !closed_) setUpdating(false);
}
