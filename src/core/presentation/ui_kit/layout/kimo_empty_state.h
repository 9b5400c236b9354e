#pragma once

#include <QWidget>

#include "core/presentation/ui_kit/icons/kimo_icons.h"

class KimoText;

// A centred "nothing here" block: a large glyph, a title and a subtitle.
class KimoEmptyState : public QWidget {
  Q_OBJECT

 public:
  KimoEmptyState(KimoGlyph glyph, const QString& title, const QString& subtitle, QWidget* parent = nullptr);

  KimoText* titleView() const { return title_; }
  KimoText* subtitleView() const { return subtitle_; }

 private:
  KimoText* title_;
  KimoText* subtitle_;
};
