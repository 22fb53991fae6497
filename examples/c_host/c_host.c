/* A host written in C that knows the guide only through vorn_guide.h and VornGuide.dll, which it
 * loads itself: its main form shows a first-run tip over its own button "Press me", with a
 * button "Say hello" of the host's own that the host answers. "Unload the guide" destroys the
 * navigation object and unloads the DLL, and the program runs on without it. The DLL is freed
 * from the message loop, never inside a window procedure: while the guide is on a form, the
 * form's messages pass through the DLL's code, which must still be there when they return.
 *
 * Beside CHost.exe go VornGuide.dll and the folder Guide\Image with the default pictures. */
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include "vorn_guide.h"

enum { ID_PRESS_ME = 1, ID_STATUS = 2, ID_UNLOAD = 3 };
/* Posted to the thread itself: the loop frees the DLL. */
enum { WM_FREE_GUIDE = WM_APP + 1 };

/* Where the host's own guide button lies in the guided area (the form's bounds). */
enum { SAY_HELLO_X = 240, SAY_HELLO_Y = 220, SAY_HELLO_WIDTH = 110, SAY_HELLO_HEIGHT = 30 };

typedef struct Host {
    HWND form;
    HWND pressMe;
    HWND status;
    HMODULE library;
    VornGuideDestroyProc destroy;
    IVornGuide* guide;
} Host;

static void setStatus(Host* host, const char* text) {
    SetWindowTextA(host->status, text);
}

/* The guide's buttons that are no action of its own come here. */
static void __stdcall onGuideButton(void* context, IVornGuide* sender, const char* action,
                                    const char* caption) {
    char line[256];
    (void)sender;
    snprintf(line, sizeof line, "Guide button %s (%s)", action, caption);
    setStatus((Host*)context, line);
}

static BOOL loadGuide(Host* host) {
    VornGuideCreateProc create;
    VornGuideSetControlNameProc setControlName;
    host->library = LoadLibraryA("VornGuide.dll");
    if (host->library == NULL) {
        return FALSE;
    }
    create = (VornGuideCreateProc)(void (*)(void))GetProcAddress(host->library, "VornGuideCreate");
    host->destroy =
        (VornGuideDestroyProc)(void (*)(void))GetProcAddress(host->library, "VornGuideDestroy");
    setControlName = (VornGuideSetControlNameProc)(void (*)(void))GetProcAddress(
        host->library, "VornGuideSetControlName");
    if (create == NULL || host->destroy == NULL || setControlName == NULL ||
        FAILED(create(&host->guide))) {
        FreeLibrary(host->library);
        host->library = NULL;
        return FALSE;
    }
    setControlName(host->form, "Form1");
    setControlName(host->pressMe, "Button1");
    return TRUE;
}

static void showTip(Host* host) {
    IVornGuide* guide = host->guide;
    VornGuideButtonParams sayHello;
    memset(&sayHello, 0, sizeof sayHello);
    sayHello.Action = "ACSayHello";
    sayHello.Caption = "Say hello";
    sayHello.Container = VORN_GUIDE_RC_FORM;
    sayHello.X = SAY_HELLO_X;
    sayHello.Y = SAY_HELLO_Y;
    sayHello.Width = SAY_HELLO_WIDTH;
    sayHello.Height = SAY_HELLO_HEIGHT;

    /* The target is measured in the guided area: the form comes first. */
    guide->lpVtbl->setOnButtonClick(guide, onGuideButton, host);
    guide->lpVtbl->setTitle(guide, "Press me");
    guide->lpVtbl->setContent(guide, "This button adds nothing yet, but it is yours.");
    guide->lpVtbl->addButton(guide, &sayHello);
    guide->lpVtbl->setTargetForm(guide, host->form);
    guide->lpVtbl->targetControl(guide, host->pressMe);
    if (FAILED(guide->lpVtbl->showOnForm(guide, host->form))) {
        char reason[256];
        guide->lpVtbl->getLastError(guide, reason, sizeof reason);
        setStatus(host, reason);
    }
}

static void destroyGuide(Host* host) {
    if (host->guide != NULL) {
        host->destroy(host->guide);
        host->guide = NULL;
    }
}

static void freeGuide(Host* host) {
    destroyGuide(host);
    if (host->library != NULL) {
        FreeLibrary(host->library);
        host->library = NULL;
        setStatus(host, "The guide is unloaded");
    }
}

static LRESULT CALLBACK formProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    Host* host = (Host*)GetWindowLongPtrA(window, GWLP_USERDATA);
    switch (msg) {
        case WM_NCCREATE:
            SetWindowLongPtrA(window, GWLP_USERDATA,
                              (LONG_PTR)((const CREATESTRUCTA*)lParam)->lpCreateParams);
            break;
        case WM_COMMAND:
            if (host != NULL && LOWORD(wParam) == ID_PRESS_ME) {
                setStatus(host, "Button1 pressed");
            } else if (host != NULL && LOWORD(wParam) == ID_UNLOAD) {
                destroyGuide(host);
                PostMessageA(NULL, WM_FREE_GUIDE, 0, 0);
            }
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcA(window, msg, wParam, lParam);
}

static HWND addChild(Host* host, const char* className, const char* text, int id, int x, int y,
                     int width, int height) {
    return CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE, x, y, width, height,
                           host->form, (HMENU)(INT_PTR)id, GetModuleHandleA(NULL), NULL);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand) {
    Host host;
    WNDCLASSA formClass;
    MSG message;
    (void)previous;
    (void)commandLine;
    memset(&host, 0, sizeof host);
    memset(&formClass, 0, sizeof formClass);
    formClass.lpfnWndProc = formProc;
    formClass.hInstance = instance;
    formClass.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    formClass.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    formClass.lpszClassName = "TCHostForm";
    RegisterClassA(&formClass);
    host.form = CreateWindowExA(0, "TCHostForm", "Vorn Guide C sample", WS_OVERLAPPEDWINDOW, 160,
                                140, 420, 300, NULL, NULL, instance, &host);
    host.pressMe = addChild(&host, "BUTTON", "Press me", ID_PRESS_ME, 20, 20, 110, 30);
    host.status = addChild(&host, "STATIC", "Ready", ID_STATUS, 20, 80, 360, 24);
    addChild(&host, "BUTTON", "Unload the guide", ID_UNLOAD, 20, 120, 160, 30);
    ShowWindow(host.form, showCommand);
    UpdateWindow(host.form);

    if (loadGuide(&host)) {
        showTip(&host);
    } else {
        setStatus(&host, "VornGuide.dll could not be loaded");
    }
    while (GetMessageA(&message, NULL, 0, 0) > 0) {
        if (message.hwnd == NULL && message.message == WM_FREE_GUIDE) {
            freeGuide(&host);
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    freeGuide(&host);
    return 0;
}
