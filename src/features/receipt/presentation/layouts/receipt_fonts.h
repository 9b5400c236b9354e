#pragma once

#include <QFont>
#include <QString>

// The faces the printed layouts are set in, compiled into the station (Noto
// Sans with its Vietnamese letters, and Noto Sans Symbols for arrows), so a
// ticket is laid out alike on every machine.
class ReceiptFonts {
 public:
  enum class Weight { regular, medium, semiBold, bold };

  // Registers the bundled faces with the application, once; false when one of
  // them could not be loaded (the layouts then fall back to a system face).
  static bool ensureLoaded();

  // A bundled face `size` logical pixels high (the sizes of the layouts are
  // those of the 288-pixel column), unhinted so that measuring and painting
  // at any pixel ratio agree.
  static QFont font(int size, Weight weight = Weight::regular);

  // "Noto Sans".
  static QString family();
};
