#pragma once

#include <QtGlobal>

// Which class made a record of the order family: its plain record class (built
// field by field) or the reading class that extends it (…Model, built by
// fromJson). The tag is an ordinary member of the record, so it survives being
// copied into a list of records and takes part in defaulted equality: a record
// read from JSON never equals one built by hand, even with equal fields.
enum class MadeBy : quint8 { entity, model };
