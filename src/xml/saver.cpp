// Saving documents as text in their declared encoding: to streams, strings and files.
#include <ostream>
#include <vector>

#include "platform/codepage.h"
#include "xml/byte_sink.h"
#include "xml/encodings.h"
#include "xml/format.h"
#include "xml/messages.h"
#include "xml/nodes.h"
#include "xml/writer_text.h"

namespace guide::xml {
namespace cp = guide::platform::codepage;
namespace {

// Collects whole strings of the internal code page and converts them to the target code page a
// buffer at a time; a buffer ends only between strings, so no character is cut in two.
class TXmlSaver {
  public:
    // This is a threshold, not a limit: one long text can carry the buffer past it before the next
    // check.
    static constexpr std::size_t kBufferSize = 65536;

    TXmlSaver(TXmlByteSink& sink, CodePage target)
        : sink_(sink), target_(target), convert_(target != cp::internalCodePage()) {
        // The extra 1024 bytes take the strings of the step that crosses the threshold; a longer
        // one makes the buffer grow.
        buffer_.reserve(kBufferSize + 1024);
    }
    // Not copyable: the writer keeps a reference to this object's own buffer.
    TXmlSaver(const TXmlSaver&) = delete;
    TXmlSaver& operator=(const TXmlSaver&) = delete;

    // The buffer the writer appends to; Flush when it is full.
    std::string& Buffer() { return buffer_; }
    // Call it only between whole strings, since the bytes held at that moment are converted as one
    // unit.
    void FlushWhenFull() {
        if (buffer_.size() >= kBufferSize) {
            Flush();
        }
    }
    void Flush() {
        if (buffer_.empty()) {
            return;
        }
        if (convert_) {
            sink_.Write(cp::convert(cp::internalCodePage(), target_, buffer_));
        } else {
            sink_.Write(buffer_);
        }
        buffer_.clear();
    }

  private:
    // Held by reference, so the sink must outlive the saver.
    TXmlByteSink& sink_;
    CodePage target_;
    bool convert_;
    std::string buffer_;
};

// A node whose children are being written: `next` is the index of the child to write next, `level`
// the node's own indentation depth.
struct TFrame {
    TXmlNode* node;
    std::size_t next;
    int level;
};

// Walks the tree with its own stack instead of recursion, so deep nesting costs heap memory and
// not call stack. enter writes what comes before a node's children, leave what comes after them.
class TDocumentWriter {
  public:
    TDocumentWriter(TXmlSaver& saver, bool indented)
        : saver_(saver), out_(saver.Buffer()), indented_(indented) {}

    void Write(TXmlDocument& document) {
        if (hasChildren(document)) {
            stack_.push_back({&document, 0, -1});
        }
        while (!stack_.empty()) {
            TFrame& top = stack_.back();
            const TXmlNodeArray& items = top.node->ChildArray();
            if (top.next < items.size()) {
                TXmlNode* child = items[top.next++];
                // Children of a document start at level 0, others one below their parent: root 0,
                // its child 1, a grandchild 2. `next` moves on before the call because enter may
                // push a frame, which can reallocate the stack and leave `top` dangling.
                enter(*child, top.node->Kind() == nt::kDocument ? 0 : top.level + 1);
            } else {
                // Copied before the pop, which destroys the frame that `top` refers to.
                const TFrame done = top;
                stack_.pop_back();
                leave(done);
            }
            saver_.FlushWhenFull();
        }
        // Writes the rest, which did not reach the threshold.
        saver_.Flush();
    }

  private:
    static bool hasChildren(const TXmlNode& node) { return !node.ChildArray().empty(); }

    void lineStart(int level) {
        if (indented_) {
            XmlAppendLineStart(out_, level);
        }
    }

    void enter(TXmlNode& node, int level) {
        // A document node has no tags of its own; only its children appear in the output.
        if (node.Kind() == nt::kDocument) {
            if (hasChildren(node)) {
                stack_.push_back({&node, 0, level});
            }
            return;
        }
        if (node.Kind() != nt::kElement) {
            XmlAppendLeafForm(out_, node);
            return;
        }
        auto& element = static_cast<TXmlElement&>(node);
        lineStart(level);
        XmlAppendStartTag(out_, element);
        // The end tag waits for leave, once the last child is written. The element's own value is
        // read only when it has no child nodes.
        if (hasChildren(node)) {
            out_ += '>';
            stack_.push_back({&node, 0, level});
            return;
        }
        const TXmlValue& value = element.ElementValue();
        if (value.IsEmpty()) {
            out_.append("/>");
            return;
        }
        out_ += '>';
        // The temporary string of ToText lives until the call returns; a view of it kept in a
        // variable would dangle.
        XmlAppendEscaped(out_, value.Type() == vt::kString ? value.StringPayload()
                                                           : std::string_view(value.ToText()));
        closeTag(element);
    }

    void leave(const TFrame& done) {
        if (done.node->Kind() != nt::kElement) {
            return;
        }
        const TXmlNodeArray& items = done.node->ChildArray();
        // A lone child that is not an element keeps the end tag on its line, as in <a>text</a>.
        // front() needs a child, which holds because frames are pushed only for nodes that have
        // some.
        if (items.size() > 1 || items.front()->Kind() == nt::kElement) {
            lineStart(done.level);
        }
        closeTag(static_cast<TXmlElement&>(*done.node));
    }

    void closeTag(TXmlElement& element) {
        out_.append("</");
        out_.append(TXmlNameTable::TextOf(element.Name()));
        out_ += '>';
    }

    TXmlSaver& saver_;
    std::string& out_;
    bool indented_;
    std::vector<TFrame> stack_;
};

// The code page a save writes: the one the declaration names, else UTF-8. Raises before
// anything is written when the name is not one of the encoding table.
CodePage saveCodePage(TXmlDocument& document) {
    TXmlNode* declaration = XmlNamedNode(document.ChildArray(), document.Table()->XmlId(), 0);
    if (declaration == nullptr) {
        return cp::kUtf8;
    }
    const TXmlValue* encoding = declaration->FindAttr(document.Table()->EncodingId());
    const std::string name = encoding != nullptr ? encoding->ToText() : std::string();
    // A missing encoding attribute and an empty one are treated alike.
    if (name.empty()) {
        return cp::kUtf8;
    }
    const std::optional<CodePage> codePage = XmlCodePageOfEncoding(name);
    if (!codePage) {
        throw EXmlError(XmlFormat(msg::kEncodingNotSupported, name));
    }
    return *codePage;
}

void saveText(TXmlDocument& document, TXmlByteSink& sink, CodePage codePage) {
    // Runs before the first output, so a document refused here sends nothing to the sink.
    XmlCheckWritable(document);
    TXmlSaver saver(sink, codePage);
    // Indentation would add white space to the content, so it is left out when the document
    // preserves white space.
    TDocumentWriter(saver, !document.PreserveWhiteSpace()).Write(document);
}

}  // namespace

void TXmlDocument::SaveToStream(std::ostream& stream) {
    const CodePage codePage = saveCodePage(*this);
    TXmlStreamSink sink(stream);
    saveText(*this, sink, codePage);
}

void TXmlDocument::SaveToText(std::string& text) {
    const CodePage codePage = saveCodePage(*this);
    // Collected apart and moved at the end: if the save raises, the caller's text keeps its old
    // content.
    std::string bytes;
    TXmlStringSink sink(bytes);
    saveText(*this, sink, codePage);
    text = std::move(bytes);
}

void TXmlDocument::SaveToFile(std::string_view fileName) {
    // Found before the file is opened for replacement, so an unknown encoding raises without
    // touching it.
    const CodePage codePage = saveCodePage(*this);
    XmlWriteFileReplacing(fileName, [&](TXmlByteSink& sink) { saveText(*this, sink, codePage); });
}

}  // namespace guide::xml
