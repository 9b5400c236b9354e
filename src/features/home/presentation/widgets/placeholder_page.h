#pragma once

#include <QString>
#include <QWidget>

class KimoText;

// A page that holds a place: an optional white top bar with the title and a
// centred text on the page background.
class PlaceholderPage : public QWidget {
  Q_OBJECT

 public:
  PlaceholderPage(const QString& title, const QString& body, QWidget* parent = nullptr);

  QString title() const { return title_; }
  QString body() const;

 private:
  QString title_;
  KimoText* body_;
};
