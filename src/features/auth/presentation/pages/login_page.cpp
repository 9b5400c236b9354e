/*
 * Builds the sign-in form and ties it to the session cubit. Pressing the button or submitting the
 * password field runs submit(), which validates both fields and starts AuthCubit::login detached,
 * without waiting for it. The outcome comes back through stateChanged: onState() refreshes the
 * button, then opens the home page or shows the failure as a toast. With a null cubit the form is
 * still built, but nothing is connected and submit() sends nothing.
 */
#include "features/auth/presentation/pages/login_page.h"

#include <QCheckBox>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/presentation/shell/shell_icons.h"
#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/inputs/kimo_text_field.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/app_version_widget.h"
#include "core/presentation/widgets/toast_helper.h"
#include "core/theme/app_theme.h"
#include "core/utils/start_detached.h"
#include "features/auth/presentation/cubit/auth_cubit.h"

namespace {
QString pick(bool vietnamese, const char* vi, const char* en) {
  return vietnamese ? QString::fromUtf8(vi) : QString::fromUtf8(en);
}

// Focuses the editor when its surroundings are pressed.
class ClickToFocus : public QObject {
 public:
  ClickToFocus(QWidget* editor, QObject* parent) : QObject(parent), editor_(editor) {}

 protected:
  // The press is only observed: the base call returns false, so the watched widget still receives
  // it. The QPointer turns null if the editor is deleted before this filter.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress && editor_ && editor_->isEnabled()) {
      editor_->setFocus(Qt::MouseFocusReason);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QPointer<QWidget> editor_;
};

// The field's own box lays out its editor in a column; the icon goes in a row
// before the editor, so the resting label starts after it.
void addLeadingIcon(KimoTextField* field, ShellGlyph glyph) {
  QLineEdit* line = field->lineEdit();
  auto* column = line ? qobject_cast<QBoxLayout*>(line->parentWidget()->layout()) : nullptr;
  // Without a line editor inside a box layout the field is left as it was, with no icon.
  if (!column) return;
  // The editor's index is taken before removal and reused for the row, so its neighbours in the
  // column keep their order. With the editor at index 1, removal moves the later items up and the
  // row goes back in at 1.
  const int index = column->indexOf(line);
  column->removeWidget(line);
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  row->addWidget(new ShellIconView(glyph, 20, KimoColors::textSecondary, line->parentWidget()));
  row->addWidget(line, 1);
  column->insertLayout(index, row);
  // A click anywhere in the field's box puts the caret in it.
  field->installEventFilter(new ClickToFocus(line, field));
  // A filter sees only the events of the object it is installed on, so the box around the editor
  // needs its own besides the field's.
  line->parentWidget()->installEventFilter(new ClickToFocus(line, field));
}
}  // namespace

// context.scope is dereferenced at once and must not be null. context.router may be null and is
// tested before navigation.
LoginPage::LoginPage(const PageContext& context, QWidget* parent)
    : QWidget(parent), router_(context.router), scope_(*context.scope) {
  setObjectName(QStringLiteral("LoginPage"));
  AppTheme::fillPageBackground(this);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 16);
  page->setSpacing(0);

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->viewport()->setAutoFillBackground(false);
  auto* area = new QWidget;
  area->setAutoFillBackground(false);
  auto* centre = new QHBoxLayout(area);
  centre->setContentsMargins(24, 24, 24, 24);

  auto* box = new QWidget(area);
  box->setObjectName(QStringLiteral("loginBox"));
  box->setMaximumWidth(400);
  // The box may widen up to its 400 pixel cap, while Maximum keeps its height at the size hint, so
  // a tall window does not stretch the form.
  box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
  box->setAttribute(Qt::WA_StyledBackground);
  // The #loginBox selector keeps the white rounded background off the child widgets.
  box->setStyleSheet(QStringLiteral("#loginBox { background: white; border-radius: 16px; }"));
  auto* shadow = new QGraphicsDropShadowEffect(box);
  shadow->setBlurRadius(32);
  shadow->setOffset(0, 6);
  shadow->setColor(QColor(0, 0, 0, 22));
  box->setGraphicsEffect(shadow);
  auto* form = new QVBoxLayout(box);
  form->setContentsMargins(24, 0, 24, 32);
  form->setSpacing(0);
  form->addSpacing(32);

  phone_ = new KimoTextField(QStringLiteral("Phone Number"), QString(), 1, box);
  phone_->setObjectName(QStringLiteral("phoneField"));
  phone_->setKeyboardType(KimoTextField::KeyboardType::phone);
  addLeadingIcon(phone_, ShellGlyph::phone);
  form->addWidget(phone_);
  form->addSpacing(16);

  password_ = new KimoTextField(QStringLiteral("Password"), QString(), 1, box);
  password_->setObjectName(QStringLiteral("passwordField"));
  password_->setKeyboardType(KimoTextField::KeyboardType::password);
  addLeadingIcon(password_, ShellGlyph::lock);
  form->addWidget(password_);
  form->addSpacing(8);

  remember_ = new QCheckBox(QStringLiteral("Remember me"), box);
  remember_->setObjectName(QStringLiteral("rememberBox"));
  remember_->setCursor(Qt::PointingHandCursor);
  form->addWidget(remember_);
  form->addSpacing(24);

  submit_ = new KimoButton(QStringLiteral("Login"), KimoButtonVariant::primary, KimoButtonSize::medium, box);
  submit_->setObjectName(QStringLiteral("loginButton"));
  submit_->setFullWidth(true);
  submit_->setFixedHeight(48);
  submit_->labelView()->setTextStyle(TextStyle{16, 600, QColor()});
  form->addWidget(submit_);

  centre->addStretch(1);
  // The stretches 1, 4 and 1 share the width, so 540 free pixels give the box about 360 if its
  // minimum width allows. Once it reaches 400 the side stretches take the rest equally and keep it
  // centred.
  centre->addWidget(box, 4, Qt::AlignVCenter);
  centre->addStretch(1);
  scroll->setWidget(area);
  page->addWidget(scroll, 1);
  auto* version = new AppVersionWidget(this);
  version->setObjectName(QStringLiteral("appVersion"));
  page->addWidget(version);

  phone_->setOnSubmitted([this](const QString&) { password_->editor()->setFocus(); });
  password_->setOnSubmitted([this](const QString&) { submit(); });

  if (AuthCubit* auth = scope_.auth) connect(auth, &CubitBase::stateChanged, this, [this] { onState(); });
  // The cubit may already be loading when the page opens, and no signal reports that, so the
  // button is set once by hand. This call also gives the button its first press handler.
  refreshButton();
}

bool LoginPage::vietnamese() const { return scope_.isVietnamese(); }

bool LoginPage::validate() {
  // Both fields are checked before returning, so two empty ones show both messages at once.
  // Nothing is trimmed here, so the test is for empty text only.
  const bool phoneOk = !phone_->text().isEmpty();
  const bool passwordOk = !password_->text().isEmpty();
  phone_->setErrorText(phoneOk ? QString() : phoneRequired);
  password_->setErrorText(passwordOk ? QString() : passwordRequired);
  return phoneOk && passwordOk;
}

void LoginPage::submit() {
  // The password field's submit gets here without the button, so the button's disabled state has
  // to be honoured explicitly.
  if (!submit_->isEnabled()) return;
  if (!validate()) return;
  try {
    // A refused sign-in does not end in the catch below: login emits a failure state, and
    // onState() shows it.
    if (AuthCubit* auth = scope_.auth)
      startDetached(auth->login(phone_->text(), password_->text(), remember_->isChecked() ? 1 : 0),
                    QStringLiteral("sign-in"));
  } catch (...) {
    ToastHelper::showError(
        this, pick(vietnamese(), "Có lỗi xảy ra khi đăng nhập", "An error occurred while logging in"));
  }
}

void LoginPage::refreshButton() {
  const bool loading = scope_.auth && scope_.auth->state().isLoading();
  submit_->setLoading(loading);
  submit_->setOnPressed([this] { submit(); });
}

void LoginPage::onState() {
  try {
    refreshButton();
    // No null test is needed, because this handler is connected only when scope_.auth is set.
    const AuthState& state = scope_.auth->state();
    // A sign-in emits success twice, first with the token alone and then with the profile; only
    // the second opens the home page. If the profile fails to load, the token is present but the
    // session is not ready, so the failure branch shows the message.
    if (state.isSessionReady()) {
      if (router_) router_->go(AppRouter::homePath);
    } else if (state.isFailure() && !state.message.isEmpty()) {
      ToastHelper::showError(this, state.message);
    }
  } catch (...) {
    ToastHelper::showError(this, pick(vietnamese(), "Có lỗi xảy ra", "An error occurred"));
  }
}
