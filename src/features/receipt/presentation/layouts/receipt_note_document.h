#pragma once

#include <QFont>
#include <QString>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>

// A receipt note given as HTML, ready to lay out. Nothing it names is ever
// loaded: no picture, style sheet or file, local or remote. Every plain
// paragraph is set as its bare text in the paragraph face and alignment;
// lists, tables and headings keep the renderer's own look in the base face.
class ReceiptNoteDocument : public QTextDocument {
 public:
  ReceiptNoteDocument(const QString& html, const QFont& base, const QFont& paragraph,
                      Qt::Alignment paragraphAlignment);

  // Cuts the note's text, its blocks one a line, as TicketTexts::bounded cuts
  // one text: what follows the cut is removed and the cut ends in "…".
  void bound();

  // How many resources the HTML asked for (all refused).
  int refusedResources() const { return refused_; }

 protected:
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  void setParagraphsPlain(const QFont& paragraph, Qt::Alignment alignment);

  int refused_ = 0;
};
