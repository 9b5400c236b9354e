/*
 * Turns the "data" of a marketing reply into rows and an optional total. Two choices of key set
 * are made separately: a row picks its own by the keys it holds, while the total follows the flag
 * the caller passes in. The key-to-member tables are static locals, built on first use and then
 * shared by later reads. Failures can only come out of the envelope reader, since the row and
 * total readers return plain models.
 */
#include "features/report/data/models/marketing_report_model.h"

#include "core/utils/json_fields.h"
#include "features/report/data/models/report_json.h"

namespace report {

namespace {

using E = MarketingReportEntity;

// The deduced return type means this must be defined above its first use. Returning a reference to
// the static avoids rebuilding the table for each row.
const auto& campaignFields() {
  static const auto table =
      json::fields(json::field("campaign_id", &E::campaignId, json::text),
                   json::field("campaign_name", &E::campaignName, json::text),
                   json::field("applied_order_count", &E::appliedOrderCount, json::integer),
                   json::field("discount_amount", &E::discountAmount, json::decimal),
                   json::field("applied_order_amount", &E::appliedOrderAmount, json::decimal));
  return table;
}

// A flash-sale row: the campaign fields stay at their defaults.
const auto& flashSaleFields() {
  static const auto table = json::fields(
      json::field("discount_amount", &E::discountAmount, json::decimal),
      json::field("flash_sale_id", &E::flashSaleId, json::text),
      json::field("flash_sale_name", &E::flashSaleName, json::text),
      json::field("flash_sale_order_count", &E::flashSaleOrderCount, json::integer),
      json::field("flash_sale_discount_order_amount", &E::flashSaleDiscountOrderAmount, json::decimal));
  return table;
}

}  // namespace

MarketingReportModel MarketingReportModel::fromJson(const QJsonObject& json) {
  // Tests for the key, not its value, so a row with both "flash_sale_id" and "campaign_id" is read
  // as a flash sale and its campaign keys are ignored.
  if (json.contains(QLatin1String("flash_sale_id"))) {
    // The result is opened without asking ok(), so a rule that can fail has no place in these
    // tables unless the return type becomes a JsonResult.
    return json::read<MarketingReportModel>("MarketingReportModel", json, flashSaleFields()).value();
  }
  return json::read<MarketingReportModel>("MarketingReportModel", json, campaignFields()).value();
}

MarketingStatisticsModel MarketingStatisticsModel::fromJson(const QJsonObject& json, bool flashSale) {
  using S = MarketingStatisticsEntity;
  static const auto campaign =
      json::fields(json::field("applied_order_count", &S::appliedOrderCount, json::integer),
                   json::field("discount_amount", &S::discountAmount, json::decimal),
                   json::field("applied_order_amount", &S::appliedOrderAmount, json::decimal));
  // Unlike the rows, both kinds of total fill the same members: "flash_sale_order_count": 7 ends
  // up as appliedOrderCount 7.
  static const auto flash =
      json::fields(json::field("flash_sale_order_count", &S::appliedOrderCount, json::integer),
                   json::field("discount_amount", &S::discountAmount, json::decimal),
                   json::field("flash_sale_discount_order_amount", &S::appliedOrderAmount, json::decimal));
  return flashSale ? json::read<MarketingStatisticsModel>("MarketingStatisticsModel", json, flash).value()
                   : json::read<MarketingStatisticsModel>("MarketingStatisticsModel", json, campaign).value();
}

JsonResult<MarketingReportStatisticModel> MarketingReportStatisticModel::fromJson(const QJsonObject& json,
                                                                                  bool flashSale) {
  constexpr const char* name = "MarketingReportStatisticModel";
  MarketingReportStatisticModel model;
  JsonReadError error;
  // One element that is not an object fails the whole reply; the rows read before it are dropped
  // with the local model.
  if (!report_json::readMember(json, "list", report_json::strictObjects(MarketingReportModel::fromJson),
                               model.rows, error, name)) {
    return error;
  }
  std::optional<QJsonObject> statistic;
  if (!report_json::readMember(json, "statistic", json::strictMap, statistic, error, name)) return error;
  // Without a statistic the member stays unset, which keeps "no total sent" apart from a total of
  // zero.
  if (statistic) model.statistic = MarketingStatisticsModel::fromJson(*statistic, flashSale);
  return model;
}

}  // namespace report
