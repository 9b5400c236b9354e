#pragma once

#include "core/presentation/widgets/surface.h"

class KimoText;

// A failure message centred on the page background; with `withGlyph` the error glyph stands above it.
class FailureBox : public Surface {
 public:
  explicit FailureBox(bool withGlyph, QWidget* parent = nullptr);

  KimoText* message() const { return message_; }

 private:
  KimoText* message_;
};
