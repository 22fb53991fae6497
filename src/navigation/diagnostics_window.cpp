#include "navigation/diagnostics_window.h"

#include <ostream>

#include "navigation/guide/guide_elements.h"
#include "platform/windows.h"

namespace guide::navigation {

namespace {

constexpr std::int32_t kMargin = 10;
constexpr std::int32_t kFirstRowTop = 10;
constexpr std::int32_t kRowPitch = 30;
constexpr std::int32_t kLabelHeight = 25;
constexpr std::int32_t kEditHeight = 20;
constexpr std::int32_t kFontSize = 9;

platform::ControlParams paramsOf(platform::ControlKind kind, const std::string& text,
                                 const platform::Box& box, std::uint32_t anchors) {
    platform::ControlParams params;
    params.kind = kind;
    params.text = text;
    params.left = box.x;
    params.top = box.y;
    params.width = box.width;
    params.height = box.height;
    params.anchors = anchors;
    return params;
}

platform::FontSpec formFont() {
    return platform::FontSpec{TDiagnosticsTexts::get().FontName, kFontSize};
}

}  // namespace

const TDiagnosticsTexts& TDiagnosticsTexts::get() {
    static const TDiagnosticsTexts texts{
        internalText("控件名称查找结果"),
        internalText("宋体"),
        {internalText("名称层次:"), internalText("控件类名:"), internalText("FindPath:")},
        internalText("鼠标定位控件后按Ctrl+Shift+F12 可取控件名称！ "),
        internalText("日志信息显示区"),
        {internalText("重新加载向导"), internalText("删除浏览记录"), internalText("清空日志"),
         internalText("复制FindPath")},
    };
    return texts;
}

namespace {

platform::Box scaled(const platform::Box& box, std::int32_t dpi) {
    return platform::Box{platform::atDpi(box.x, dpi), platform::atDpi(box.y, dpi),
                         platform::atDpi(box.width, dpi), platform::atDpi(box.height, dpi)};
}

TDiagnosticsLayout layOutAt96(std::int32_t labelTextWidth,
                              const std::array<std::int32_t, 4>& captionWidths);

}  // namespace

TDiagnosticsLayout layOutDiagnostics(std::int32_t labelTextWidth,
                                     const std::array<std::int32_t, 4>& captionWidths,
                                     std::int32_t dpi) {
    TDiagnosticsLayout layout = layOutAt96(labelTextWidth, captionWidths);
    for (auto* boxes : {&layout.Labels, &layout.Edits}) {
        for (platform::Box& box : *boxes) {
            box = scaled(box, dpi);
        }
    }
    for (platform::Box& box : layout.Buttons) {
        box = scaled(box, dpi);
    }
    layout.Memo = scaled(layout.Memo, dpi);
    return layout;
}

namespace {

TDiagnosticsLayout layOutAt96(std::int32_t labelTextWidth,
                              const std::array<std::int32_t, 4>& captionWidths) {
    TDiagnosticsLayout layout;
    const std::int32_t labelWidth = labelTextWidth + 10;
    for (std::size_t row = 0; row < layout.Labels.size(); ++row) {
        const std::int32_t top = kFirstRowTop + static_cast<std::int32_t>(row) * kRowPitch;
        layout.Labels[row] = platform::Box{kMargin, top, labelWidth, kLabelHeight};
        const std::int32_t editLeft = kMargin + labelWidth + 10;
        layout.Edits[row] =
            platform::Box{editLeft, top - 2, kDiagnosticsWidth - editLeft - 25, kEditHeight};
    }
    const std::int32_t lastEditBottom = layout.Edits.back().bottom();
    layout.Memo = platform::Box{kMargin, lastEditBottom + 5, kDiagnosticsWidth - 45,
                                kDiagnosticsHeight - lastEditBottom - 80};
    std::int32_t left = kMargin;
    for (std::size_t i = 0; i < layout.Buttons.size(); ++i) {
        layout.Buttons[i] = platform::Box{left, kDiagnosticsHeight - kDiagnosticsButtonHeight - 45,
                                          captionWidths[i] + 25, kDiagnosticsButtonHeight};
        left = layout.Buttons[i].right() + 10;
    }
    return layout;
}

}  // namespace

TDiagnosticsWindow::TDiagnosticsWindow(platform::IControlForms& forms,
                                       platform::ITextMetrics& metrics,
                                       platform::IControlFormEvents& events, std::int32_t dpi) {
    const TDiagnosticsTexts& texts = TDiagnosticsTexts::get();
    platform::ControlFormParams params;
    params.caption = texts.Caption;
    params.width = platform::atDpi(kDiagnosticsWidth, dpi);
    params.height = platform::atDpi(kDiagnosticsHeight, dpi);
    params.centredOnScreen = true;
    params.font = formFont();
    params.font.dpi = dpi;
    params.fontColor = 0;  // black
    Form = forms.createControlForm(params, &events);
    for (std::size_t i = 0; i < CaptionWidths.size(); ++i) {
        CaptionWidths[i] = metrics.textWidth(formFont(), texts.ButtonCaptions[i]);
    }
    LabelTextWidth = metrics.textWidth(formFont(), texts.Hints[0]);
    const TDiagnosticsLayout layout = layOutDiagnostics(LabelTextWidth, CaptionWidths, dpi);
    addRows(layout);
    Log = add(paramsOf(platform::ControlKind::Memo, texts.LogPrompt, layout.Memo,
                       platform::anchor::kAll));
    addButtons(layout);
}

void TDiagnosticsWindow::scaleTo(std::int32_t dpi) {
    const TDiagnosticsLayout layout = layOutDiagnostics(LabelTextWidth, CaptionWidths, dpi);
    // In the order the controls were added: each row's label and field, the memo, the buttons.
    std::vector<platform::Box> boxes;
    for (std::size_t row = 0; row < layout.Labels.size(); ++row) {
        boxes.push_back(layout.Labels[row]);
        boxes.push_back(layout.Edits[row]);
    }
    boxes.push_back(layout.Memo);
    boxes.insert(boxes.end(), layout.Buttons.begin(), layout.Buttons.end());
    for (std::size_t i = 0; i < boxes.size() && i < Controls.size(); ++i) {
        Form->placeControl(Controls[i].Id, boxes[i]);
    }
}

void TDiagnosticsWindow::addRows(const TDiagnosticsLayout& layout) {
    const TDiagnosticsTexts& texts = TDiagnosticsTexts::get();
    const std::array<std::string, 3> initial = {texts.NamesPrompt, "", ""};
    for (std::size_t row = 0; row < texts.Hints.size(); ++row) {
        platform::ControlParams label = paramsOf(platform::ControlKind::Label, texts.Hints[row],
                                                 layout.Labels[row], platform::anchor::kLeftTop);
        label.rightAligned = true;
        add(label);
        platform::ControlParams edit =
            paramsOf(platform::ControlKind::Edit, initial[row], layout.Edits[row],
                     platform::anchor::kLeftTop | platform::anchor::kRight);
        edit.hint = texts.Hints[row];
        Fields[row] = add(edit);
    }
}

void TDiagnosticsWindow::addButtons(const TDiagnosticsLayout& layout) {
    const TDiagnosticsTexts& texts = TDiagnosticsTexts::get();
    for (std::size_t i = 0; i < layout.Buttons.size(); ++i) {
        add(paramsOf(platform::ControlKind::Button, texts.ButtonCaptions[i], layout.Buttons[i],
                     platform::anchor::kLeft | platform::anchor::kBottom),
            static_cast<TDiagnosticsButton>(i + 1));
    }
}

platform::ControlId TDiagnosticsWindow::add(const platform::ControlParams& params,
                                            TDiagnosticsButton button) {
    const platform::ControlId id = Form->addControl(params);
    Controls.push_back(TControl{id, params.kind, params.hint, button});
    return id;
}

void TDiagnosticsWindow::showPath(const TPathAtCursor& path) {
    Form->setText(field(TDiagnosticsField::Names), path.Names);
    Form->setText(field(TDiagnosticsField::ClassNames), path.ClassNames);
    Form->setText(field(TDiagnosticsField::FindPath), "FindPath=\"" + path.FindPath + "\" ");
}

void TDiagnosticsWindow::addLogLine(const std::string& line) {
    Form->appendLine(Log, line);
}

void TDiagnosticsWindow::clearLog() {
    Form->setText(Log, "");
}

TDiagnosticsButton TDiagnosticsWindow::buttonOf(platform::ControlId control) const {
    for (const TControl& made : Controls) {
        if (made.Id == control) {
            return made.Button;
        }
    }
    return TDiagnosticsButton::None;
}

platform::ControlId TDiagnosticsWindow::button(TDiagnosticsButton tag) const {
    for (const TControl& made : Controls) {
        if (tag != TDiagnosticsButton::None && made.Button == tag) {
            return made.Id;
        }
    }
    return 0;
}

std::vector<platform::ControlId> TDiagnosticsWindow::fieldsWithHint(const std::string& hint) const {
    std::vector<platform::ControlId> fields;
    for (const TControl& made : Controls) {
        if (made.Kind == platform::ControlKind::Edit && made.Hint == hint) {
            fields.push_back(made.Id);
        }
    }
    return fields;
}

}  // namespace guide::navigation
