// The operations of IVornGuide, in the interface's order: each turns its C arguments into the
// host interface's and its answer back, inside the object's guard.
#include <cstring>

#include "capi/c_errors.h"
#include "capi/c_navigation.h"
#include "capi/c_records.h"
#include "capi/c_text.h"

namespace guide::capi {

namespace {

using navigation::IFunNavigation;

constexpr ULONG kNeverFreed = 0xFFFFFFFFu;

// {00000000-0000-0000-C000-000000000046}
constexpr GUID kIUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

bool sameGuid(const GUID& a, const GUID& b) {
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

template <class Operation>
HRESULT act(IVornGuide* self, Operation&& operation) noexcept {
    return self ? TCNavigation::of(self).act(operation) : E_POINTER;
}

template <class Question>
BOOL ask(IVornGuide* self, Question&& question) noexcept {
    return self ? TCNavigation::of(self).ask(question) : FALSE;
}

template <class Getter>
std::int32_t textOut(IVornGuide* self, char* buffer, std::int32_t size, Getter&& getter) noexcept {
    if (self == nullptr) {
        return copyOut({}, buffer, size);
    }
    return TCNavigation::of(self).textOut(buffer, size, getter);
}

// The handler of an event, its context through the out parameter.
template <class Handler, class Reader>
Handler eventOut(IVornGuide* self, void** context, Reader&& read) noexcept {
    const TCEvent<Handler> event = self ? read(TCNavigation::of(self)) : TCEvent<Handler>{};
    if (context) {
        *context = event.Context;
    }
    return event.Function;
}

const VornGuideElementParams& required(const VornGuideElementParams* params) {
    if (params == nullptr) {
        throw TArgumentError("the element's parameters are missing");
    }
    return *params;
}

void textInto(VornGuideText* target, const std::string& text) {
    if (target) {
        target->Length = copyOut(text, target->Buffer, target->Size);
    }
}

HRESULT VORN_GUIDE_CALL queryInterface(IVornGuide* self, const GUID* iid, void** object) noexcept {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    if (self == nullptr || iid == nullptr) {
        return E_INVALIDARG;
    }
    if (sameGuid(*iid, IID_IVornGuide) || sameGuid(*iid, kIUnknown)) {
        *object = self;
        return S_OK;
    }
    if (sameGuid(*iid, IID_IVornGuideEvents)) {
        *object = TCNavigation::of(self).eventsFace();
        return S_OK;
    }
    return E_NOINTERFACE;
}

ULONG VORN_GUIDE_CALL addRef(IVornGuide*) noexcept {
    return kNeverFreed;
}

ULONG VORN_GUIDE_CALL release(IVornGuide*) noexcept {
    return kNeverFreed;
}

std::int32_t VORN_GUIDE_CALL getLastError(IVornGuide* self, char* buffer,
                                          std::int32_t size) noexcept {
    return textOut(self, buffer, size, [](TCNavigation& n) { return n.lastError(); });
}

std::int32_t VORN_GUIDE_CALL getGuideID(IVornGuide* self, char* buffer,
                                        std::int32_t size) noexcept {
    return textOut(self, buffer, size, [](TCNavigation& n) { return n.host().getGuideID(); });
}

VornGuideButtonClick VORN_GUIDE_CALL getOnButtonClick(IVornGuide* self, void** context) noexcept {
    return eventOut<VornGuideButtonClick>(self, context,
                                          [](TCNavigation& n) { return n.onButtonClick(); });
}

HRESULT VORN_GUIDE_CALL setOnButtonClick(IVornGuide* self, VornGuideButtonClick handler,
                                         void* context) noexcept {
    return act(self, [&](TCNavigation& n) { n.setOnButtonClick(handler, context); });
}

std::int32_t VORN_GUIDE_CALL getTitle(IVornGuide* self, char* buffer, std::int32_t size) noexcept {
    return textOut(self, buffer, size, [](TCNavigation& n) { return n.host().getTitle(); });
}

HRESULT VORN_GUIDE_CALL setTitle(IVornGuide* self, const char* title) noexcept {
    return act(self, [&](TCNavigation& n) { n.host().setTitle(textIn(title)); });
}

std::int32_t VORN_GUIDE_CALL getContent(IVornGuide* self, char* buffer,
                                        std::int32_t size) noexcept {
    return textOut(self, buffer, size, [](TCNavigation& n) { return n.host().getContent(); });
}

HRESULT VORN_GUIDE_CALL setContent(IVornGuide* self, const char* content) noexcept {
    return act(self, [&](TCNavigation& n) { n.host().setContent(textIn(content)); });
}

HRESULT VORN_GUIDE_CALL setOnButtonShow(IVornGuide* self, VornGuideButtonShow handler,
                                        void* context) noexcept {
    return act(self, [&](TCNavigation& n) { n.setOnButtonShow(handler, context); });
}

VornGuideButtonShow VORN_GUIDE_CALL getOnButtonShow(IVornGuide* self, void** context) noexcept {
    return eventOut<VornGuideButtonShow>(self, context,
                                         [](TCNavigation& n) { return n.onButtonShow(); });
}

VornGuideOpenWeb VORN_GUIDE_CALL getOnOpenWeb(IVornGuide* self, void** context) noexcept {
    return eventOut<VornGuideOpenWeb>(self, context, [](TCNavigation& n) { return n.onOpenWeb(); });
}

HRESULT VORN_GUIDE_CALL setOnOpenWeb(IVornGuide* self, VornGuideOpenWeb handler,
                                     void* context) noexcept {
    return act(self, [&](TCNavigation& n) { n.setOnOpenWeb(handler, context); });
}

BOOL VORN_GUIDE_CALL isRunning(IVornGuide* self) noexcept {
    return ask(self, [](TCNavigation& n) { return n.host().isRunning(); });
}

HRESULT VORN_GUIDE_CALL setTargetForm(IVornGuide* self, HWND form) noexcept {
    return act(self, [&](TCNavigation& n) { n.host().setTargetForm(n.formOf(form)); });
}

HRESULT VORN_GUIDE_CALL clickTarget(IVornGuide* self) noexcept {
    return act(self, [](TCNavigation& n) { n.host().clickTarget(); });
}

BOOL VORN_GUIDE_CALL parseConfig(IVornGuide* self, const char* dir, const char* file) noexcept {
    return ask(self,
               [&](TCNavigation& n) { return n.host().parseConfig(textIn(dir), textIn(file)); });
}

HRESULT VORN_GUIDE_CALL start(IVornGuide* self) noexcept {
    return act(self, [](TCNavigation& n) { n.host().start(); });
}

HRESULT VORN_GUIDE_CALL stop(IVornGuide* self) noexcept {
    return act(self, [](TCNavigation& n) { n.host().stop(); });
}

HRESULT VORN_GUIDE_CALL startOnForm(IVornGuide* self, HWND form) noexcept {
    return act(self, [&](TCNavigation& n) { n.host().startOnForm(n.formOf(form)); });
}

HRESULT VORN_GUIDE_CALL next(IVornGuide* self) noexcept {
    return act(self, [](TCNavigation& n) { n.host().next(); });
}

HRESULT VORN_GUIDE_CALL previous(IVornGuide* self) noexcept {
    return act(self, [](TCNavigation& n) { n.host().previous(); });
}

// The four pictured elements: the host interface's setter of each, with its file.
using TElementSetter = bool (IFunNavigation::*)(const std::string&,
                                                const navigation::TElementParams&);

BOOL setElement(IVornGuide* self, TElementSetter setter, const char* file,
                const VornGuideElementParams* params) noexcept {
    return ask(self, [&](TCNavigation& n) {
        const TElementIn element(required(params));
        return (n.host().*setter)(textIn(file), element.params());
    });
}

BOOL VORN_GUIDE_CALL setMaskLayer(IVornGuide* self, const char* file,
                                  const VornGuideElementParams* params) noexcept {
    return setElement(self, &IFunNavigation::setMaskLayer, file, params);
}

BOOL VORN_GUIDE_CALL setPointer(IVornGuide* self, const char* file,
                                const VornGuideElementParams* params) noexcept {
    return setElement(self, &IFunNavigation::setPointer, file, params);
}

BOOL VORN_GUIDE_CALL setMessageBox(IVornGuide* self, const char* file,
                                   const VornGuideElementParams* params) noexcept {
    return setElement(self, &IFunNavigation::setMessageBox, file, params);
}

BOOL VORN_GUIDE_CALL setHighLight(IVornGuide* self, const char* file,
                                  const VornGuideElementParams* params) noexcept {
    return setElement(self, &IFunNavigation::setHighLight, file, params);
}

BOOL VORN_GUIDE_CALL setTitleParams(IVornGuide* self,
                                    const VornGuideElementParams* params) noexcept {
    return ask(self, [&](TCNavigation& n) {
        const TElementIn element(required(params));
        return n.host().setTitleParams(element.params());
    });
}

BOOL VORN_GUIDE_CALL addButton(IVornGuide* self, const VornGuideButtonParams* params) noexcept {
    return ask(self, [&](TCNavigation& n) {
        if (params == nullptr) {
            throw TArgumentError("the button's parameters are missing");
        }
        const TButtonIn button(*params, self);
        return n.host().addButton(button.params());
    });
}

HRESULT VORN_GUIDE_CALL clearButtons(IVornGuide* self) noexcept {
    return act(self, [](TCNavigation& n) { n.host().clearButtons(); });
}

HRESULT VORN_GUIDE_CALL targetControl(IVornGuide* self, HWND control) noexcept {
    return act(self, [&](TCNavigation& n) { n.host().targetControl(n.controlOf(control)); });
}

HRESULT VORN_GUIDE_CALL targetRect(IVornGuide* self, std::int32_t x, std::int32_t y,
                                   std::int32_t width, std::int32_t height) noexcept {
    return act(self, [&](TCNavigation& n) { n.host().targetRect(x, y, width, height); });
}

BOOL VORN_GUIDE_CALL targetPath(IVornGuide* self, const char* findPath) noexcept {
    return ask(self, [&](TCNavigation& n) { return n.host().targetPath(textIn(findPath)); });
}

HRESULT VORN_GUIDE_CALL setLightArea(IVornGuide* self, std::int32_t x, std::int32_t y,
                                     std::int32_t width, std::int32_t height, std::int32_t verAlign,
                                     std::int32_t horAlign) noexcept {
    return act(self, [&](TCNavigation& n) {
        n.host().setLightArea(x, y, width, height, verAlignIn(verAlign), horAlignIn(horAlign));
    });
}

HRESULT VORN_GUIDE_CALL refresh(IVornGuide* self) noexcept {
    return act(self, [](TCNavigation& n) { n.host().refresh(); });
}

HRESULT VORN_GUIDE_CALL showOnForm(IVornGuide* self, HWND form) noexcept {
    return act(self, [&](TCNavigation& n) { n.host().showOnForm(n.formOf(form)); });
}

HRESULT VORN_GUIDE_CALL getPathAtCursor(IVornGuide* self, VornGuideText* classNames,
                                        VornGuideText* findPath, VornGuideText* menuPath,
                                        VornGuideText* names) noexcept {
    return act(self, [&](TCNavigation& n) {
        std::string classes, path, menu, named;
        n.host().getPathAtCursor(classes, path, menu, named);
        textInto(classNames, classes);
        textInto(findPath, path);
        textInto(menuPath, menu);
        textInto(names, named);
    });
}

BOOL VORN_GUIDE_CALL loadSteps(IVornGuide* self, const char* dir, const char* file,
                               std::int32_t* count) noexcept {
    return ask(self, [&](TCNavigation& n) {
        std::int32_t loaded = 0;
        const bool done = n.host().loadSteps(textIn(dir), textIn(file), loaded);
        if (count) {
            *count = loaded;
        }
        return done;
    });
}

BOOL VORN_GUIDE_CALL loadStepsXml(IVornGuide* self, const char* xml, std::int32_t* count) noexcept {
    return ask(self, [&](TCNavigation& n) {
        std::int32_t loaded = 0;
        const bool done = n.host().loadStepsXml(textIn(xml), loaded);
        if (count) {
            *count = loaded;
        }
        return done;
    });
}

}  // namespace

// Designated in the table's order, which the compiler holds them to.
const IVornGuideVtbl kNavigationTable = {
    .QueryInterface = queryInterface,
    .AddRef = addRef,
    .Release = release,
    .getLastError = getLastError,
    .getGuideID = getGuideID,
    .getOnButtonClick = getOnButtonClick,
    .setOnButtonClick = setOnButtonClick,
    .getTitle = getTitle,
    .setTitle = setTitle,
    .getContent = getContent,
    .setContent = setContent,
    .setOnButtonShow = setOnButtonShow,
    .getOnButtonShow = getOnButtonShow,
    .getOnOpenWeb = getOnOpenWeb,
    .setOnOpenWeb = setOnOpenWeb,
    .isRunning = isRunning,
    .setTargetForm = setTargetForm,
    .clickTarget = clickTarget,
    .parseConfig = parseConfig,
    .start = start,
    .stop = stop,
    .startOnForm = startOnForm,
    .next = next,
    .previous = previous,
    .setMaskLayer = setMaskLayer,
    .setPointer = setPointer,
    .setMessageBox = setMessageBox,
    .setHighLight = setHighLight,
    .setTitleParams = setTitleParams,
    .addButton = addButton,
    .clearButtons = clearButtons,
    .targetControl = targetControl,
    .targetRect = targetRect,
    .targetPath = targetPath,
    .setLightArea = setLightArea,
    .refresh = refresh,
    .showOnForm = showOnForm,
    .getPathAtCursor = getPathAtCursor,
    .loadSteps = loadSteps,
    .loadStepsXml = loadStepsXml,
};

}  // namespace guide::capi
