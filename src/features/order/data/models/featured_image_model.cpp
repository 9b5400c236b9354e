/*
 * Converts an image record to and from JSON through one field table. Unlike the campaign or
 * membership reader it returns a JsonResult, because one of its rows can reject the record.
 */
#include "features/order/data/models/featured_image_model.h"

#include "core/utils/json_fields.h"

namespace {

using E = FeaturedImageEntity;

const auto& fields() {
  // "custom_properties" goes through strictMap, the row that can fail the read; the list members
  // use anyList. Changing strictMap for a lenient reader would alter which images are accepted.
  static const auto table = json::fields(
      json::field("id", &E::id, json::integer), json::field("model_type", &E::modelType, json::text),
      json::field("model_id", &E::modelId, json::integer), json::field("uuid", &E::uuid, json::text),
      json::field("collection_name", &E::collectionName, json::text),
      json::field("name", &E::name, json::text), json::field("file_name", &E::fileName, json::text),
      json::field("mime_type", &E::mimeType, json::text), json::field("disk", &E::disk, json::text),
      json::field("conversions_disk", &E::conversionsDisk, json::text),
      json::field("size", &E::size, json::integer),
      json::field("manipulations", &E::manipulations, json::anyList),
      json::field("custom_properties", &E::customProperties, json::strictMap),
      json::field("responsive_images", &E::responsiveImages, json::anyList),
      json::field("order_column", &E::orderColumn, json::integer),
      json::field("created_at", &E::createdAt, json::dateText),
      json::field("updated_at", &E::updatedAt, json::dateText),
      json::field("generated_conversions", &E::generatedConversions, json::anyList),
      json::field("url", &E::url, json::text), json::field("thumbnail", &E::thumbnail, json::text),
      json::field("preview", &E::preview, json::text), json::field("original_url", &E::originalUrl, json::text),
      json::field("preview_url", &E::previewUrl, json::text));
  return table;
}

}  // namespace

// The result is handed on unopened, so the caller has to test ok() before taking the value and can
// add its own position to the error.
JsonResult<FeaturedImageModel> FeaturedImageModel::fromJson(const QJsonObject& json) {
  return json::read<FeaturedImageModel>("FeaturedImageModel", json, fields());
}

QJsonObject toJson(const FeaturedImageEntity& record) { return json::write(record, fields()); }
