/* A host in C linked against the SDK's import library: its form "Form1" shows a step over its
 * button "Button1" at once, as the SDK's README shows it; closing the form frees the guide. */
#include <windows.h>

#include "vorn_guide.h"

static IVornGuide* guide;

static LRESULT CALLBACK formProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        /* Before the form it guides. */
        VornGuideDestroy(guide);
        guide = NULL;
        DestroyWindow(window);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    WNDCLASSA type = {0};
    HWND form;
    HWND button;
    MSG message;
    (void)previous;
    (void)commandLine;
    type.lpfnWndProc = formProc;
    type.hInstance = instance;
    type.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    type.lpszClassName = "TSdkCHostForm";
    RegisterClassA(&type);
    form = CreateWindowA("TSdkCHostForm", "SDK C host", WS_OVERLAPPEDWINDOW, 100, 100, 640, 480,
                         NULL, NULL, instance, NULL);
    button = CreateWindowA("BUTTON", "Press me", WS_CHILD | WS_VISIBLE, 40, 40, 120, 30, form, NULL,
                           instance, NULL);
    ShowWindow(form, show);
    if (FAILED(VornGuideCreate(&guide))) {
        return 2;
    }
    VornGuideSetControlName(form, "Form1");
    VornGuideSetControlName(button, "Button1");
    guide->lpVtbl->setTitle(guide, "Press me");
    guide->lpVtbl->setContent(guide, "This button adds a line.");
    guide->lpVtbl->setTargetForm(guide, form);
    guide->lpVtbl->targetControl(guide, button);
    if (FAILED(guide->lpVtbl->showOnForm(guide, form))) {
        return 3;
    }
    while (GetMessageA(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
