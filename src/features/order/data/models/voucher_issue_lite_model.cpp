/*
 * Maps a voucher issue to and from JSON through one field table, so reading and writing share the
 * same keys.
 */
#include "features/order/data/models/voucher_issue_lite_model.h"

#include "core/utils/json_fields.h"
#include "features/order/data/models/campaign_lite_model.h"

namespace {

using E = VoucherIssueLiteEntity;

const auto& fields() {
  // Built on the first call and reused afterwards; C++ makes this initialisation thread-safe.
  // status and type use integerOrNull, unlike the two ids.
  static const auto table = json::fields(
      json::field("id", &E::id, json::integer), json::field("campaign_id", &E::campaignId, json::integer),
      json::field("status", &E::status, json::integerOrNull), json::field("type", &E::type, json::integerOrNull),
      json::field("campaign", &E::campaign, json::requiredObject(CampaignLiteModel::fromJson)));
  return table;
}

}  // namespace

JsonResult<VoucherIssueLiteModel> VoucherIssueLiteModel::fromJson(const QJsonObject& json) {
  return json::read<VoucherIssueLiteModel>("VoucherIssueLiteModel", json, fields());
}

QJsonObject toJson(const VoucherIssueLiteEntity& record) { return json::write(record, fields()); }
