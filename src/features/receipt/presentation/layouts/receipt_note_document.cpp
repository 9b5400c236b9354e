#include "features/receipt/presentation/layouts/receipt_note_document.h"

#include <QList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>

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
    cursor.setBlockFormat(format);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(text, face);
  }
}
