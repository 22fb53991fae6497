// Loading a document from a resource of the program's own module.
#include "xml/nodes.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace guide::xml {

void TXmlDocument::LoadFromResource(std::string_view type, std::string_view name) {
#ifdef _WIN32
    const std::string typeText(type);
    const std::string nameText(name);
    HRSRC found = FindResourceA(nullptr, nameText.c_str(), typeText.c_str());
    if (found == nullptr) {
        return;
    }
    const DWORD size = SizeofResource(nullptr, found);
    HGLOBAL loaded = LoadResource(nullptr, found);
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr || size == 0) {
        return;
    }
    // Resources are read-only memory of the module; the parser works on a copy.
    LoadXml(std::string(static_cast<const char*>(bytes), size));
#else
    // Programs on this system carry no resources: the resource is missing and nothing changes.
    (void)type;
    (void)name;
#endif
}

}  // namespace guide::xml
