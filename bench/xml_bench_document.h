// The generated document of the XML benchmarks: a catalogue of items with elements,
// attributes, texts with entities, Chinese and ASCII, of about 20 MB (1 MB when
// GUIDE_BENCH_BRIEF is set, as in the brief CTest runs).
#pragma once

#include <cstdlib>
#include <string>

namespace guide::bench {

inline std::size_t XmlBenchTargetSize() {
    return std::getenv("GUIDE_BENCH_BRIEF") ? (1u << 20) : (20u << 20);
}

// The document's content without declaration, in UTF-8.
inline std::string XmlBenchCatalog(std::size_t size) {
    std::string out = "<catalog name=\"产品目录\" version=\"3\">\n";
    for (int i = 0; out.size() < size; ++i) {
        const std::string n = std::to_string(i);
        out += "  <item id=\"" + n + "\" name=\"Item " + n + "\" price=\"" + n +
               ".50\" state=\"有效\">\n"
               "    <title>商品 " +
               n +
               " &amp; accessories</title>\n"
               "    <description>A longer paragraph of text that describes item " +
               n +
               " in some detail, with 中文字符 in the middle and an entity &lt;b&gt; too."
               "</description>\n"
               "    <tags><tag>alpha</tag><tag>beta</tag><tag k=\"v\"/></tags>\n"
               "    <!-- note " +
               n +
               " -->\n"
               "  </item>\n";
    }
    return out + "</catalog>\n";
}

}  // namespace guide::bench
