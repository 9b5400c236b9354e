#pragma once

#include <QAbstractButton>
#include <functional>
#include <optional>

#include "core/presentation/ui_kit/icons/kimo_icons.h"

class KimoSpinner;
class KimoText;
class QHBoxLayout;

enum class KimoButtonVariant { primary, success, info, danger, outline, ghost };
enum class KimoButtonSize { small, medium };

// The button of every screen.
//
//   auto* save = new KimoButton(QStringLiteral("Lưu"), KimoButtonVariant::primary);
//   save->setOnPressed([this] { submit(); });   // without an action the button is disabled
//   save->setLoading(true);                      // disabled, shows only a spinner
//
// The button is enabled exactly while it has an action and is not loading;
// text() is its label.
class KimoButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit KimoButton(const QString& label = {}, KimoButtonVariant variant = KimoButtonVariant::primary,
                      KimoButtonSize size = KimoButtonSize::medium, QWidget* parent = nullptr);

  void setOnPressed(std::function<void()> onPressed);
  bool hasAction() const { return static_cast<bool>(onPressed_); }

  void setLabel(const QString& label);
  QString label() const { return text(); }
  void setVariant(KimoButtonVariant variant);
  KimoButtonVariant variant() const { return variant_; }
  void setButtonSize(KimoButtonSize size);
  KimoButtonSize buttonSize() const { return size_; }
  void setGlyph(std::optional<KimoGlyph> glyph);
  std::optional<KimoGlyph> glyph() const { return glyph_; }
  void setLoading(bool loading);
  bool isLoading() const { return loading_; }
  // Stretch to the width the layout offers instead of the content's width.
  void setFullWidth(bool fullWidth);
  bool isFullWidth() const { return fullWidth_; }

  // The label and spinner views (for tests and layout).
  KimoText* labelView() const { return label_; }
  KimoSpinner* spinner() const { return spinner_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  void rebuild();
  void refreshEnabled();
  QColor foreground() const;
  QColor fill() const;
  bool filled() const;

  std::function<void()> onPressed_;
  KimoButtonVariant variant_;
  KimoButtonSize size_;
  std::optional<KimoGlyph> glyph_;
  bool loading_ = false;
  bool fullWidth_ = false;
  bool hovered_ = false;
  bool keyboardFocus_ = false;

  QHBoxLayout* layout_ = nullptr;
  QWidget* row_ = nullptr;
  KimoIconView* icon_ = nullptr;
  KimoText* label_ = nullptr;
  KimoSpinner* spinner_ = nullptr;
};
