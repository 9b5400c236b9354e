/*
 * Turns an HTML note into a document that loads nothing from outside. The constructor shuts off
 * the resource provider before it parses, then rewrites the plain paragraphs; bound() may shorten
 * the result and has to run before it is measured or drawn.
 */
#include "features/receipt/presentation/layouts/receipt_note_document.h"

#include <QList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <algorithm>
#include <utility>

#include "features/receipt/presentation/layouts/ticket_texts.h"

ReceiptNoteDocument::ReceiptNoteDocument(const QString& html, const QFont& base, const QFont& paragraph,
                                         Qt::Alignment paragraphAlignment) {
  // The process-wide provider would be asked after loadResource: none here.
  setResourceProvider([](const QUrl&) { return QVariant(); });
  setUndoRedoEnabled(false);
  setDocumentMargin(0);
  setDefaultFont(base);
  setHtml(html);
  setParagraphsPlain(paragraph, paragraphAlignment);
}

QVariant ReceiptNoteDocument::loadResource(int, const QUrl&) {
  ++refused_;
  return {};
}

// Collects the blocks first and rewrites them afterwards, so the walk does not run over a document
// that is being edited.
void ReceiptNoteDocument::setParagraphsPlain(const QFont& paragraph, Qt::Alignment alignment) {
  QList<QTextBlock> plain;
  for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
    if (block.textList() || QTextCursor(block).currentTable() || block.blockFormat().headingLevel() > 0)
      continue;
    plain.append(block);
  }
  QTextCharFormat face;
  face.setFont(paragraph);
  face.setForeground(Qt::black);
  for (const QTextBlock& block : plain) {
    QString text = block.text();
    text.remove(QChar::ObjectReplacementCharacter);  // pictures
    QTextCursor cursor(block);
    QTextBlockFormat format;
    format.setAlignment(alignment);
    format.setTopMargin(0);
    format.setBottomMargin(0);
    // Replaces the block's whole format, so indents and margins from the HTML go too.
    cursor.setBlockFormat(format);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(text, face);
  }
}

void ReceiptNoteDocument::bound() {
  QString joined;
  QList<std::pair<qsizetype, int>> starts;  // where each block starts in `joined` and in the document
  for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
    if (block != begin()) joined += QLatin1Char('\n');
    starts.append({joined.size(), block.position()});
    joined += block.text();
  }
  const QString cut = TicketTexts::bounded(joined);
  if (cut == joined) return;
  const qsizetype kept = cut.size() - 1;  // without the "…"
  // Finds the last block starting at or before the cut. With blocks "abc" and "defg" the starts in
  // joined are 0 and 4; kept = 6 falls in the second, 6 - 4 = 2 characters in. The first start is
  // 0, so std::prev has an element to step back to.
  const auto block = std::prev(std::upper_bound(
      starts.begin(), starts.end(), kept, [](qsizetype at, const auto& start) { return at < start.first; }));
  QTextCursor cursor(this);
  cursor.setPosition(block->second + static_cast<int>(kept - block->first));
  cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  cursor.insertText(QString(QChar(0x2026)));
}
