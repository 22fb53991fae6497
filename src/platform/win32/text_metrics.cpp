// Implemented: text height and width from GDI (the font's cell height, GetTextExtentPoint32A),
// and wrapping by a hidden multi-line edit control with a client edge, as a memo wraps. Lines are
// read with EM_GETLINE, which copies bytes: under a double-byte code page the line offsets and
// lengths the control reports count characters instead. The control takes a long text a piece
// at a time (text/windowed_wrap.h): a whole one would cost it more than linear time.
#include <windows.h>

#include <algorithm>
#include <memory>

#include "platform/codepage.h"
#include "platform/os/win32/handles.h"
#include "platform/text_metrics.h"
#include "text/windowed_wrap.h"

namespace guide::platform {
namespace {

using win32::SelectedObject;
using win32::UniqueFont;
using win32::UniqueMemoryDc;

// The edit control wraps a text of any length; offsets of EM_GETLINE fit in a WORD.
constexpr std::size_t kMaxLineBytes = 0xFFFF;

class EditTextMetrics final : public ITextMetrics {
  public:
    EditTextMetrics() : dc_(CreateCompatibleDC(nullptr)) {}

    std::int32_t textHeight(const FontSpec& spec, std::string_view) override {
        HFONT font = fontFor(spec);
        if (font == nullptr || !dc_) {
            return 0;
        }
        SelectedObject selected(dc_.get(), font);
        TEXTMETRICA metrics{};
        return GetTextMetricsA(dc_.get(), &metrics) ? metrics.tmHeight : 0;
    }

    std::int32_t textWidth(const FontSpec& spec, std::string_view text) override {
        HFONT font = fontFor(spec);
        if (font == nullptr || !dc_ || text.empty()) {
            return 0;
        }
        SelectedObject selected(dc_.get(), font);
        SIZE size{};
        if (!GetTextExtentPoint32A(dc_.get(), text.data(), int(text.size()), &size)) {
            return 0;
        }
        return size.cx;
    }

  protected:
    std::vector<std::string> wrapLines(const FontSpec& spec, std::int32_t width,
                                       std::string_view text, std::size_t maxLines) override {
        HWND edit = editFor(spec, width);
        if (edit == nullptr) {
            return {};
        }
        const auto piece = [&](std::string_view part) { return wrapPiece(edit, part); };
        const codepage::CodePage page = codepage::internalCodePage();
        const auto length = [page](std::string_view t, std::size_t i) -> std::size_t {
            return codepage::isLeadByte(page, static_cast<unsigned char>(t[i])) ? 2 : 1;
        };
        std::vector<std::string> lines = text::lineTexts(
            text, text::wrapThroughWindows(text, piece, length, text::oneMoreThan(maxLines)),
            maxLines);
        SetWindowTextA(edit, "");
        return lines;
    }

  private:
    // Every line the control shows for the piece, a last empty one too. The bytes of a line run
    // on from the end of the line before, after its CR LF if it ended with one.
    static std::vector<text::TWrappedLine> wrapPiece(HWND edit, std::string_view piece) {
        const std::string copy(piece);
        SetWindowTextA(edit, copy.c_str());
        const auto count = static_cast<int>(SendMessageA(edit, EM_GETLINECOUNT, 0, 0));
        std::vector<text::TWrappedLine> lines;
        std::string buffer;
        std::size_t at = 0;
        for (int i = 0; i < count; ++i) {
            if (i > 0 && piece.substr(at, 2) == "\r\n") {
                at += 2;
            }
            const std::string line =
                lineAt(edit, i, std::min(piece.size() + 2, kMaxLineBytes), buffer);
            const std::size_t length =
                std::min(line.size(), piece.size() - std::min(at, piece.size()));
            lines.push_back({std::min(at, piece.size()), length});
            at += length;
        }
        return lines;
    }

    static std::string lineAt(HWND edit, int index, std::size_t capacity, std::string& buffer) {
        buffer.assign(std::max<std::size_t>(capacity, sizeof(WORD)), '\0');
        *reinterpret_cast<WORD*>(buffer.data()) = static_cast<WORD>(buffer.size());
        const auto copied = static_cast<std::size_t>(
            SendMessageA(edit, EM_GETLINE, WPARAM(index), reinterpret_cast<LPARAM>(buffer.data())));
        return buffer.substr(0, std::min(copied, buffer.size()));
    }

    HFONT fontFor(const FontSpec& spec) {
        if (spec.size <= 0) {
            return nullptr;
        }
        if (font_ && spec == fontSpec_) {
            return font_.get();
        }
        // At the font's own pixels per inch, as the overlay draws its text, whatever the device
        // context would say.
        font_.reset(CreateFontA(-pointsToPixels(spec.size, spec.dpi), 0, 0, 0, FW_NORMAL, FALSE,
                                FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                spec.name.c_str()));
        fontSpec_ = spec;
        return font_.get();
    }

    // The hidden control at this outer width with the font, made on first use.
    HWND editFor(const FontSpec& spec, std::int32_t width) {
        if (!edit_) {
            edit_.reset(CreateWindowExA(
                WS_EX_CLIENTEDGE, "EDIT", "", WS_POPUP | ES_MULTILINE | ES_AUTOVSCROLL | ES_LEFT, 0,
                0, 200, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr));
            if (!edit_) {
                return nullptr;
            }
            SendMessageA(edit_.get(), EM_SETLIMITTEXT, 0, 0);
            editWidth_ = 200;
        }
        // Without a usable font the control wraps with its own.
        HFONT font = fontFor(spec);
        if (font != editFont_) {
            SendMessageA(edit_.get(), WM_SETFONT, WPARAM(font), FALSE);
            editFont_ = font;
        }
        if (width != editWidth_) {
            SetWindowPos(edit_.get(), nullptr, 0, 0, std::max(width, 0), 100,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            editWidth_ = width;
        }
        return edit_.get();
    }

    UniqueMemoryDc dc_;
    UniqueFont font_;
    FontSpec fontSpec_;
    win32::UniqueWindow edit_;
    HFONT editFont_ = nullptr;
    std::int32_t editWidth_ = 0;
};

}  // namespace

std::unique_ptr<ITextMetrics> createNativeTextMetrics() {
    return std::make_unique<EditTextMetrics>();
}

}  // namespace guide::platform
