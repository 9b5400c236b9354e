/*
 * Checks that report types and time ranges survive a round trip through their text codes, and that
 * exported file text decodes strictly from Base64 or not at all.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "features/report/domain/enums/export_format.h"
#include "features/report/domain/enums/report_type.h"
#include "features/report/domain/enums/time_range.h"

TEST(ReportTypeTest, TextCodesTellTheKindsApart) {
  // Sets drop duplicates, so if two of the twelve types shared a code or a name, the sizes checked
  // below would fall under 12.
  QSet<QString> values;
  QSet<QString> names;
  for (ReportType type : reportTypes()) {
    values.insert(reportTypeValue(type));
    names.insert(reportTypeName(type));
    EXPECT_EQ(reportTypeFromValue(reportTypeValue(type)), type);
    EXPECT_FALSE(reportTypeTitle(type).isEmpty());
  }
  EXPECT_EQ(values.size(), 12);
  EXPECT_EQ(names.size(), 12);
  EXPECT_EQ(reportTypes().first(), ReportType::saleDate);
  EXPECT_EQ(reportTypeFromValue("flash_sale"), std::nullopt);
  for (TimeRange range : timeRanges()) EXPECT_EQ(timeRangeFromValue(timeRangeValue(range)), range);
}

TEST(ExportFormatTest, DecodingAnExportedFile) {
  struct Case {
    const char* name;
    QString text;
    std::optional<QByteArray> bytes;
  };
  // TmfDoHk= stands for the five bytes 4E 67 C3 A0 79, and whitespace around or inside the text
  // does not matter. Text with nothing left after trimming, or with one bad character, gives
  // nullopt instead of partial bytes.
  const QList<Case> cases{
      {"padded", "TmfDoHk=", QByteArray("Ng\xc3\xa0y")},
      {"in lines with spaces", " TmfD\r\noHk= \n", QByteArray("Ng\xc3\xa0y")},
      {"empty", "", std::nullopt},
      {"blank", " \r\n", std::nullopt},
      {"a letter outside the alphabet", "TmfD*Hk=", std::nullopt},
      {"URL-safe letters", "__8-", std::nullopt},
      {"a Vietnamese letter", "TmfDoHk\u1EA1", std::nullopt},
      {"padding in the middle", "TQ==TQ==", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decodeExportFile(c.text), c.bytes);
  }
  EXPECT_EQ(exportFormatPostfix(ExportFormat::excel), 1);
  EXPECT_EQ(exportFormatPostfix(ExportFormat::csv), 2);
  EXPECT_EQ(exportFormatExtension(ExportFormat::excel), "xlsx");
  EXPECT_EQ(exportFormatExtension(ExportFormat::csv), "csv");
}
