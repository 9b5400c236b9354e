#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class AppRouter;

// A menu of six cards leading to the report pages.
class ReportListPage : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kTitle = QStringLiteral("Báo cáo");

  enum class CardIcon { cart, wallet, megaphone, undo, card, truck };
  struct Card {
    QString title;
    CardIcon icon;
    QColor colour;
    QString path;
  };
  static const QList<Card>& cards();

  explicit ReportListPage(AppRouter* router, QWidget* parent = nullptr);

  // The card widgets, in order; a click goes to the card's path.
  QList<QWidget*> cardViews() const { return cardViews_; }

 private:
  QList<QWidget*> cardViews_;
};
