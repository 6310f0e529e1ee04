#pragma once
// A string table read from the resource cache by its key, as the scenes of the tests set one up.

#include <string>

#include "engine/resources/resource_loaders.h"
#include "engine/resources/string_table.h"

namespace QRV::TestKit {

// False when the key names no well-formed table; the cache's reference is given back either way.
inline bool LoadStringTable(JC_STRING_TABLE& table, const std::string& key) {
    pugi::xml_document* document = AcquireXmlResource(key, UnreadableReport::kCallerReports);
    const bool loaded = document != nullptr && table.Load(*document);
    if (document != nullptr) ReleaseXml(document);
    return loaded;
}

}  // namespace QRV::TestKit
