// Screen readers on Windows: the window's client area answers WM_GETOBJECT with an IAccessible
// of ours (LresultFromObject marshals it to the reader's process), a dialog whose children are
// simple push-button elements (child IDs 1 to n); changes are told with NotifyWinEvent. The
// object asks the content afresh on every call, so a reader always sees what is drawn now.
#include <windows.h>

#include <oleacc.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/codepage.h"
#include "platform/win32/internal.h"

namespace guide::platform::win32 {

namespace {

constexpr LONG kSelf = CHILDID_SELF;
// What a reader says the default action of a button is.
constexpr std::u16string_view kPress = u"按下";

BSTR bstrOf(std::u16string_view text) {
    return ::SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), UINT(text.size()));
}

BSTR bstrOfInternal(const std::string& text) {
    return bstrOf(codepage::toUtf16(codepage::internalCodePage(), text));
}

void setChild(VARIANT* out, LONG child) {
    out->vt = VT_I4;
    out->lVal = child;
}

// COM for this thread while the window is exposed: the object is marshaled to other processes,
// which needs an apartment. A host that made its own apartment keeps it.
class Apartment {
  public:
    Apartment() : initialised_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~Apartment() {
        if (initialised_) {
            ::CoUninitialize();
        }
    }
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;

  private:
    bool initialised_;
};

class DialogObject final : public IAccessible {
  public:
    DialogObject(HWND window, IAccessibleContent& content) : window_(window), content_(&content) {}

    // From now on every call fails as for an object whose server went away.
    void disconnect() { content_ = nullptr; }

    // IUnknown.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) ||
            iid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        return ULONG(::InterlockedIncrement(&references_));
    }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = ::InterlockedDecrement(&references_);
        if (left == 0) {
            delete this;
        }
        return ULONG(left);
    }

    // IDispatch: readers use the interface's own methods; there is no type information.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count == nullptr) {
            return E_POINTER;
        }
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (parent == nullptr) {
            return E_POINTER;
        }
        *parent = nullptr;
        if (!content_) {
            return RPC_E_DISCONNECTED;
        }
        return ::AccessibleObjectFromWindow(window_, DWORD(OBJID_WINDOW), __uuidof(IDispatch),
                                            reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return read(count, [&](const AccessibleDialog& dialog) {
            *count = LONG(dialog.buttons.size());
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        *object = nullptr;
        // The buttons are simple elements: the reader asks this object about them.
        return onChild(child, [](const AccessibleDialog&, LONG id) {
            return id == kSelf ? E_INVALIDARG : S_FALSE;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return text(child, name, [](const AccessibleDialog& dialog, LONG id) {
            return id == kSelf ? dialog.name : dialog.buttons[std::size_t(id - 1)].name;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR* value) override { return nothing(value); }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return text(child, description, [](const AccessibleDialog& dialog, LONG id) {
            return id == kSelf ? dialog.description : std::string();
        });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return answerChild(child, role, [&](const AccessibleDialog&, LONG id) {
            role->vt = VT_I4;
            role->lVal = id == kSelf ? ROLE_SYSTEM_DIALOG : ROLE_SYSTEM_PUSHBUTTON;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return answerChild(child, state, [&](const AccessibleDialog& dialog, LONG id) {
            state->vt = VT_I4;
            if (id == kSelf) {
                state->lVal = ::IsWindowVisible(window_) ? 0 : STATE_SYSTEM_INVISIBLE;
            } else {
                state->lVal = STATE_SYSTEM_FOCUSABLE |
                              (dialog.focusedButton == id - 1 ? STATE_SYSTEM_FOCUSED : 0);
            }
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override { return nothing(help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
        if (file == nullptr || topic == nullptr) {
            return E_POINTER;
        }
        *file = nullptr;
        *topic = 0;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* shortcut) override {
        return nothing(shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        return read(focus, [&](const AccessibleDialog& dialog) {
            if (dialog.focusedButton < 0 ||
                std::size_t(dialog.focusedButton) >= dialog.buttons.size()) {
                focus->vt = VT_EMPTY;
                return S_FALSE;
            }
            setChild(focus, LONG(dialog.focusedButton + 1));
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        if (selection == nullptr) {
            return E_POINTER;
        }
        selection->vt = VT_EMPTY;
        return content_ ? S_FALSE : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        if (action == nullptr) {
            return E_POINTER;
        }
        *action = nullptr;
        return onChild(child, [&](const AccessibleDialog&, LONG id) {
            if (id == kSelf) {
                return S_FALSE;
            }
            *action = bstrOf(kPress);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        if (!left || !top || !width || !height) {
            return E_POINTER;
        }
        *left = *top = *width = *height = 0;
        return onChild(child, [&](const AccessibleDialog& dialog, LONG id) {
            const Rect& r =
                id == kSelf ? dialog.bounds : dialog.buttons[std::size_t(id - 1)].bounds;
            *left = r.left;
            *top = r.top;
            *width = r.width();
            *height = r.height();
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        if (end == nullptr) {
            return E_POINTER;
        }
        end->vt = VT_EMPTY;
        return onChild(start, [&](const AccessibleDialog& dialog, LONG id) {
            const LONG count = LONG(dialog.buttons.size());
            LONG to = 0;
            if (id == kSelf && direction == NAVDIR_FIRSTCHILD) {
                to = count > 0 ? 1 : 0;
            } else if (id == kSelf && direction == NAVDIR_LASTCHILD) {
                to = count;
            } else if (id != kSelf && (direction == NAVDIR_NEXT || direction == NAVDIR_RIGHT)) {
                to = id < count ? id + 1 : 0;
            } else if (id != kSelf && (direction == NAVDIR_PREVIOUS || direction == NAVDIR_LEFT)) {
                to = id - 1;
            }
            if (to <= 0) {
                return S_FALSE;
            }
            setChild(end, to);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* found) override {
        return read(found, [&](const AccessibleDialog& dialog) {
            const auto inside = [x, y](const Rect& r) {
                return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
            };
            for (std::size_t i = 0; i < dialog.buttons.size(); ++i) {
                if (inside(dialog.buttons[i].bounds)) {
                    setChild(found, LONG(i + 1));
                    return S_OK;
                }
            }
            if (inside(dialog.bounds)) {
                setChild(found, kSelf);
                return S_OK;
            }
            found->vt = VT_EMPTY;
            return S_FALSE;
        });
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return onChild(child, [&](const AccessibleDialog&, LONG id) {
            if (id == kSelf) {
                return DISP_E_MEMBERNOTFOUND;
            }
            content_->pressAccessibleButton(std::size_t(id - 1));
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

  private:
    ~DialogObject() = default;

    // Runs the answer on the content's dialog as it is now; no exception leaves a COM call.
    template <typename Out, typename Answer>
    HRESULT read(Out* out, Answer&& answer) {
        if (out == nullptr) {
            return E_POINTER;
        }
        if (!content_) {
            return RPC_E_DISCONNECTED;
        }
        try {
            return answer(content_->accessibleDialog());
        } catch (...) {
            return E_FAIL;
        }
    }
    // The same for a question about the dialog itself or one of its buttons.
    template <typename Answer>
    HRESULT onChild(const VARIANT& child, Answer&& answer) {
        if (!content_) {
            return RPC_E_DISCONNECTED;
        }
        try {
            const AccessibleDialog dialog = content_->accessibleDialog();
            if (child.vt != VT_I4 || child.lVal < 0 || child.lVal > LONG(dialog.buttons.size())) {
                return E_INVALIDARG;
            }
            return answer(dialog, child.lVal);
        } catch (...) {
            return E_FAIL;
        }
    }
    template <typename Answer>
    HRESULT answerChild(const VARIANT& child, VARIANT* out, Answer&& answer) {
        if (out == nullptr) {
            return E_POINTER;
        }
        out->vt = VT_EMPTY;
        return onChild(child, std::forward<Answer>(answer));
    }
    template <typename Pick>
    HRESULT text(const VARIANT& child, BSTR* out, Pick&& pick) {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        return onChild(child, [&](const AccessibleDialog& dialog, LONG id) {
            const std::string value = pick(dialog, id);
            if (value.empty()) {
                return S_FALSE;
            }
            *out = bstrOfInternal(value);
            return *out ? S_OK : E_OUTOFMEMORY;
        });
    }
    HRESULT nothing(BSTR* out) {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        return content_ ? S_FALSE : RPC_E_DISCONNECTED;
    }

    HWND window_;
    IAccessibleContent* content_;
    LONG references_ = 1;
};

// Gives the reference back; the object frees itself with its last one.
struct ComReleaser {
    void operator()(IUnknown* object) const noexcept { object->Release(); }
};

class AccessibleWindow final : public IAccessibleWindow {
  public:
    AccessibleWindow(HWND window, IAccessibleContent& content)
        : window_(window), content_(content), object_(new DialogObject(window, content)) {}
    ~AccessibleWindow() override {
        object_->disconnect();
        // Readers in other processes hold stubs of the object: they are let go now.
        ::CoDisconnectObject(object_.get(), 0);
    }
    AccessibleWindow(const AccessibleWindow&) = delete;
    AccessibleWindow& operator=(const AccessibleWindow&) = delete;

    bool answer(Message& message) override {
        if (message.msg != WM_GETOBJECT || LONG(message.lParam) != OBJID_CLIENT) {
            return false;
        }
        const LRESULT result =
            ::LresultFromObject(__uuidof(IAccessible), WPARAM(message.wParam), object_.get());
        if (result < 0) {
            return false;  // the system's standard object then
        }
        message.result = result;
        return true;
    }

    void notify(AccessibleChange change) override {
        switch (change) {
            case AccessibleChange::Shown:
                // A reader that follows the focus reads the new dialog; one that listens for
                // names and descriptions reads the new texts.
                raise(EVENT_OBJECT_SHOW, CHILDID_SELF);
                raise(EVENT_OBJECT_REORDER, CHILDID_SELF);
                raise(EVENT_OBJECT_NAMECHANGE, CHILDID_SELF);
                raise(EVENT_OBJECT_DESCRIPTIONCHANGE, CHILDID_SELF);
                raise(EVENT_OBJECT_FOCUS, CHILDID_SELF);
                break;
            case AccessibleChange::FocusMoved: {
                const AccessibleDialog dialog = content_.accessibleDialog();
                raise(EVENT_OBJECT_FOCUS,
                      dialog.focusedButton >= 0 ? LONG(dialog.focusedButton + 1) : CHILDID_SELF);
                break;
            }
            case AccessibleChange::Hidden:
                raise(EVENT_OBJECT_HIDE, CHILDID_SELF);
                break;
        }
    }

  private:
    void raise(DWORD event, LONG child) { ::NotifyWinEvent(event, window_, OBJID_CLIENT, child); }

    Apartment apartment_;
    HWND window_;
    IAccessibleContent& content_;
    std::unique_ptr<DialogObject, ComReleaser> object_;
};

class Accessibility final : public IAccessibility {
  public:
    std::unique_ptr<IAccessibleWindow> expose(WindowHandle window,
                                              IAccessibleContent& content) override {
        return std::make_unique<AccessibleWindow>(toHwnd(window), content);
    }
};

}  // namespace

std::unique_ptr<IAccessibility> createAccessibility() {
    return std::make_unique<Accessibility>();
}

}  // namespace guide::platform::win32
