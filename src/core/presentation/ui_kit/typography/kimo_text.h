#pragma once

#include <QLabel>
#include <optional>

#include "core/theme/app_theme.h"

// The style slot of a KimoText.
enum class KimoTextStyle {
  bodyMedium,     // selectable: the user can select and copy it (14 px, weight 400)
  nonSelectable,  // plain text (14 px, weight 400); use this inside clickable areas
};

// The text of every screen. Text set with setText() is always shown as plain text.
//
//   auto* title = new KimoText(tr, KimoTextStyle::nonSelectable);
//   title->setFontWeight(600);
//   title->setTextStyle(AppTheme::light().text.titleMedium);  // wins over setFontWeight
//   title->setMaxLines(1);                                     // elides with "…"
//
// Without a colour (setColor or the style's) the text is in the palette's text colour.
class KimoText : public QLabel {
  Q_OBJECT

 public:
  explicit KimoText(const QString& text = {}, KimoTextStyle style = KimoTextStyle::bodyMedium,
                    QWidget* parent = nullptr);

  void setText(const QString& text);
  QString text() const { return fullText_; }
  // Rich text (a small HTML subset) shown instead of the text; selectable slot only.
  void setTextSpan(const QString& html);

  void setSlot(KimoTextStyle style);
  KimoTextStyle slot() const { return slot_; }
  // A full text style; when given, the weight set with setFontWeight is ignored.
  void setTextStyle(const std::optional<TextStyle>& style);
  void setFontWeight(std::optional<int> weight);
  // Colour of the text, over the style's; an invalid colour clears it.
  void setColor(const QColor& color);
  void setTextAlign(Qt::Alignment align);
  // At most this many lines, the last one cut with "…"; 0 = no limit.
  void setMaxLines(int maxLines);
  int maxLines() const { return maxLines_; }

  // The style in effect: the full style when given, else the slot's base with the weight.
  TextStyle effectiveStyle() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applyStyle();
  void refreshShownText(bool geometryChanged = true);
  int linesFor(int width) const;

  QString fullText_;
  std::optional<QString> span_;
  KimoTextStyle slot_;
  std::optional<TextStyle> textStyle_;
  std::optional<int> fontWeight_;
  QColor color_;
  int maxLines_ = 0;
};
