/* The C interface of VornGuide.dll: the navigation object for hosts in C and in any language or
 * compiler that can call a COM-compatible interface.
 *
 * - VornGuideCreate makes a navigation object on the calling thread; VornGuideDestroy frees it,
 *   never from inside one of the object's own events. AddRef and Release never free it (both
 *   answer 0xFFFFFFFF). Every object of a process lives on the thread that made the first one.
 * - FreeLibrary only from the message loop, after the last VornGuideDestroy: while a guide is on
 *   a form, the form's messages pass through the DLL's code, which must still be there when
 *   they return.
 * - Strings in are const char* in the system's ANSI code page; NULL is the empty text.
 * - Strings out go into the caller's buffer (char* buffer, int32_t size): as much as fits is
 *   written, always terminated (nothing is written when the buffer is NULL or size is 0), and the
 *   result is the whole length without the terminator, so a result >= size asks for a larger one.
 * - Operations that return nothing in the C++ interface answer an HRESULT: S_OK, or E_FAIL where
 *   the C++ interface raises, E_INVALIDARG for a window that is none of this process, with the
 *   reason in getLastError. Boolean results are BOOL.
 * - Forms and controls are HWNDs of the calling process. VornGuideSetControlName gives a window
 *   the name by which guides find it (FindPath); the first named top-level window is the host's
 *   main form.
 * - Events are __stdcall functions with a context pointer given when the event is set; texts given
 *   to an event are valid only during the call.
 * - No C++ exception and no allocation crosses this interface.
 */
#ifndef VORN_GUIDE_H
#define VORN_GUIDE_H

#include <stdint.h>
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifdef VORN_GUIDE_BUILDING_DLL
#define VORN_GUIDE_API /* the DLL's module definition exports them, undecorated */
#else
#define VORN_GUIDE_API __declspec(dllimport)
#endif
#define VORN_GUIDE_CALL __stdcall

typedef struct IVornGuide IVornGuide;

/* {0E900BF8-1F69-4AAD-A2D6-9266960DAC42}: the navigation interface, as QueryInterface answers it.
 */
static const GUID IID_IVornGuide = {
    0x0E900BF8, 0x1F69, 0x4AAD, {0xA2, 0xD6, 0x92, 0x66, 0x96, 0x0D, 0xAC, 0x42}};

/* Vertical and horizontal alignment of an element or a button, and what a button's X and Y are
 * relative to (the guided area, the message box, the text area). */
enum { VORN_GUIDE_VA_TOP = 0, VORN_GUIDE_VA_MID = 1, VORN_GUIDE_VA_BOTTOM = 2 };
enum { VORN_GUIDE_HA_LEFT = 0, VORN_GUIDE_HA_MID = 1, VORN_GUIDE_HA_RIGHT = 2 };
enum { VORN_GUIDE_RC_FORM = 0, VORN_GUIDE_RC_MSGBOX = 1, VORN_GUIDE_RC_MSGAREA = 2 };

/* A button of the guide was clicked (a guide's own action or a button the host added). */
typedef void(VORN_GUIDE_CALL* VornGuideButtonClick)(void* context, IVornGuide* sender,
                                                    const char* action, const char* caption);
/* A button is about to be shown: FALSE hides it. The caption comes in the buffer of captionSize
 * bytes and may be changed there. */
typedef BOOL(VORN_GUIDE_CALL* VornGuideButtonShow)(void* context, const char* action, char* caption,
                                                   int32_t captionSize);
/* The step's web address is to be opened. */
typedef void(VORN_GUIDE_CALL* VornGuideOpenWeb)(void* context, IVornGuide* sender, const char* url);

typedef struct VornGuideFont {
    const char* Name;
    int32_t Size;   /* points */
    uint32_t Color; /* 0x00BBGGRR */
} VornGuideFont;

typedef struct VornGuideFourInts {
    int32_t Left;
    int32_t Top;
    int32_t Right;
    int32_t Bottom;
} VornGuideFourInts;

/* The look of one element. Width and Height are taken only when above 0; without a font the
 * element keeps the font it has. */
typedef struct VornGuideElementParams {
    int32_t VerAlign;
    int32_t HorAlign;
    int32_t X;
    int32_t Y;
    int32_t Width;
    int32_t Height;
    int32_t KeyColor;
    uint8_t AlphaBlend;
    VornGuideFourInts Margins;
    VornGuideFourInts ExtendRect;
    const VornGuideFont* Font; /* may be NULL */
} VornGuideElementParams;

/* One button the host adds. Width and Height 0 take the size of one state image; an empty
 * ImageFile takes "Guide\Image\button.png" below the program's folder. A button always starts
 * enabled, visible and without a show filter of its own. OnClick (may be NULL) answers this
 * button instead of the object's OnButtonClick. */
typedef struct VornGuideButtonParams {
    const char* Action;
    const char* Caption;
    int32_t Container;
    int32_t VerAlign;
    int32_t HorAlign;
    int32_t X;
    int32_t Y;
    int32_t Width;
    int32_t Height;
    const VornGuideFont* Font; /* may be NULL */
    BOOL Enabled;
    BOOL Visible;
    const char* ImageFile;
    VornGuideButtonShow OnShow;
    void* OnShowContext;
    VornGuideButtonClick OnClick;
    void* OnClickContext;
} VornGuideButtonParams;

/* A text the caller receives: Buffer and Size are the caller's, Length is the whole length. */
typedef struct VornGuideText {
    char* Buffer;
    int32_t Size;
    int32_t Length;
} VornGuideText;

/* The interface's table, in the order of its operations. */
typedef struct IVornGuideVtbl {
    HRESULT(VORN_GUIDE_CALL* QueryInterface)(IVornGuide* self, const GUID* iid, void** object);
    ULONG(VORN_GUIDE_CALL* AddRef)(IVornGuide* self);
    ULONG(VORN_GUIDE_CALL* Release)(IVornGuide* self);

    int32_t(VORN_GUIDE_CALL* getLastError)(IVornGuide* self, char* buffer, int32_t size);
    int32_t(VORN_GUIDE_CALL* getGuideID)(IVornGuide* self, char* buffer, int32_t size);
    VornGuideButtonClick(VORN_GUIDE_CALL* getOnButtonClick)(IVornGuide* self, void** context);
    HRESULT(VORN_GUIDE_CALL* setOnButtonClick)
    (IVornGuide* self, VornGuideButtonClick handler, void* context);
    int32_t(VORN_GUIDE_CALL* getTitle)(IVornGuide* self, char* buffer, int32_t size);
    HRESULT(VORN_GUIDE_CALL* setTitle)(IVornGuide* self, const char* title);
    int32_t(VORN_GUIDE_CALL* getContent)(IVornGuide* self, char* buffer, int32_t size);
    HRESULT(VORN_GUIDE_CALL* setContent)(IVornGuide* self, const char* content);
    HRESULT(VORN_GUIDE_CALL* setOnButtonShow)
    (IVornGuide* self, VornGuideButtonShow handler, void* context);
    VornGuideButtonShow(VORN_GUIDE_CALL* getOnButtonShow)(IVornGuide* self, void** context);
    VornGuideOpenWeb(VORN_GUIDE_CALL* getOnOpenWeb)(IVornGuide* self, void** context);
    HRESULT(VORN_GUIDE_CALL* setOnOpenWeb)
    (IVornGuide* self, VornGuideOpenWeb handler, void* context);
    BOOL(VORN_GUIDE_CALL* isRunning)(IVornGuide* self);
    HRESULT(VORN_GUIDE_CALL* setTargetForm)(IVornGuide* self, HWND form);
    HRESULT(VORN_GUIDE_CALL* clickTarget)(IVornGuide* self);
    BOOL(VORN_GUIDE_CALL* parseConfig)(IVornGuide* self, const char* dir, const char* file);
    HRESULT(VORN_GUIDE_CALL* start)(IVornGuide* self);
    HRESULT(VORN_GUIDE_CALL* stop)(IVornGuide* self);
    HRESULT(VORN_GUIDE_CALL* startOnForm)(IVornGuide* self, HWND form);
    HRESULT(VORN_GUIDE_CALL* next)(IVornGuide* self);
    HRESULT(VORN_GUIDE_CALL* previous)(IVornGuide* self);
    BOOL(VORN_GUIDE_CALL* setMaskLayer)
    (IVornGuide* self, const char* file, const VornGuideElementParams* params);
    BOOL(VORN_GUIDE_CALL* setPointer)
    (IVornGuide* self, const char* file, const VornGuideElementParams* params);
    BOOL(VORN_GUIDE_CALL* setMessageBox)
    (IVornGuide* self, const char* file, const VornGuideElementParams* params);
    BOOL(VORN_GUIDE_CALL* setHighLight)
    (IVornGuide* self, const char* file, const VornGuideElementParams* params);
    BOOL(VORN_GUIDE_CALL* setTitleParams)(IVornGuide* self, const VornGuideElementParams* params);
    BOOL(VORN_GUIDE_CALL* addButton)(IVornGuide* self, const VornGuideButtonParams* params);
    HRESULT(VORN_GUIDE_CALL* clearButtons)(IVornGuide* self);
    /* The control is measured where it is now; given before setTargetForm (or showOnForm) with
     * another form, the target keeps that place on the screen. */
    HRESULT(VORN_GUIDE_CALL* targetControl)(IVornGuide* self, HWND control);
    HRESULT(VORN_GUIDE_CALL* targetRect)
    (IVornGuide* self, int32_t x, int32_t y, int32_t width, int32_t height);
    BOOL(VORN_GUIDE_CALL* targetPath)(IVornGuide* self, const char* findPath);
    HRESULT(VORN_GUIDE_CALL* setLightArea)
    (IVornGuide* self, int32_t x, int32_t y, int32_t width, int32_t height, int32_t verAlign,
     int32_t horAlign);
    HRESULT(VORN_GUIDE_CALL* refresh)(IVornGuide* self);
    HRESULT(VORN_GUIDE_CALL* showOnForm)(IVornGuide* self, HWND form);
    /* Any of the four may be NULL; the menu path is never written (its Length is 0). */
    HRESULT(VORN_GUIDE_CALL* getPathAtCursor)
    (IVornGuide* self, VornGuideText* classNames, VornGuideText* findPath, VornGuideText* menuPath,
     VornGuideText* names);
    /* The directory is not used; count (may be NULL) receives how many steps were loaded. */
    BOOL(VORN_GUIDE_CALL* loadSteps)
    (IVornGuide* self, const char* dir, const char* file, int32_t* count);
    BOOL(VORN_GUIDE_CALL* loadStepsXml)(IVornGuide* self, const char* xml, int32_t* count);
} IVornGuideVtbl;

struct IVornGuide {
    const IVornGuideVtbl* lpVtbl;
};

/* Makes a navigation object on the calling thread: S_OK, E_POINTER without a place for it,
 * RPC_E_WRONG_THREAD while objects live on another thread, E_FAIL when it cannot be made. */
VORN_GUIDE_API HRESULT VORN_GUIDE_CALL VornGuideCreate(IVornGuide** navigation);
/* Frees an object VornGuideCreate made; NULL is ignored. */
VORN_GUIDE_API void VORN_GUIDE_CALL VornGuideDestroy(IVornGuide* navigation);
/* Names a window of the calling process for the guides' name paths; FALSE when it is none. */
VORN_GUIDE_API BOOL VORN_GUIDE_CALL VornGuideSetControlName(HWND window, const char* name);

/* {6F1D2C84-3B7A-4E59-9C0D-51A8E2B47F13}: the lifecycle of the guide on screen, a second
 * interface that QueryInterface hands out (IVornGuide keeps its table). Its QueryInterface answers
 * both interfaces; AddRef and Release never free the object. */
static const GUID IID_IVornGuideEvents = {
    0x6F1D2C84, 0x3B7A, 0x4E59, {0x9C, 0x0D, 0x51, 0xA8, 0xE2, 0xB4, 0x7F, 0x13}};

/* Why a guide on screen ended. */
enum {
    VORN_GUIDE_END_FINISHED = 0,          /* the last step left with "next", or a finish button */
    VORN_GUIDE_END_CLOSED = 1,            /* the user closed it */
    VORN_GUIDE_END_LEFT_BEFORE_FIRST = 2, /* "previous" on the first step */
    VORN_GUIDE_END_STOPPED_BY_HOST = 3,   /* the host called stop */
    VORN_GUIDE_END_FORM_DESTROYED = 4,    /* the target form was destroyed */
    VORN_GUIDE_END_NOTHING_TO_SHOW = 5,   /* start found no step it could show */
    VORN_GUIDE_END_ERROR = 6              /* a step could not be shown; the text says why */
};

/* A step came on screen: its ID, its place among the steps this run shows (1 for the first) and
 * how many those are. */
typedef void(VORN_GUIDE_CALL* VornGuideStepShown)(void* context, IVornGuide* sender,
                                                  const char* stepId, int32_t step, int32_t steps);
/* The guide ended: a VORN_GUIDE_END_ reason, and for an error or nothing to show its text (else
 * the empty text). */
typedef void(VORN_GUIDE_CALL* VornGuideGuideEnded)(void* context, IVornGuide* sender,
                                                   int32_t reason, const char* text);

typedef struct IVornGuideEvents IVornGuideEvents;
typedef struct IVornGuideEventsVtbl {
    HRESULT(VORN_GUIDE_CALL* QueryInterface)
    (IVornGuideEvents* self, const GUID* iid, void** object);
    ULONG(VORN_GUIDE_CALL* AddRef)(IVornGuideEvents* self);
    ULONG(VORN_GUIDE_CALL* Release)(IVornGuideEvents* self);

    VornGuideStepShown(VORN_GUIDE_CALL* getOnStepShown)(IVornGuideEvents* self, void** context);
    HRESULT(VORN_GUIDE_CALL* setOnStepShown)
    (IVornGuideEvents* self, VornGuideStepShown handler, void* context);
    VornGuideGuideEnded(VORN_GUIDE_CALL* getOnGuideEnded)(IVornGuideEvents* self, void** context);
    HRESULT(VORN_GUIDE_CALL* setOnGuideEnded)
    (IVornGuideEvents* self, VornGuideGuideEnded handler, void* context);
} IVornGuideEventsVtbl;

struct IVornGuideEvents {
    const IVornGuideEventsVtbl* lpVtbl;
};

/* The exports' types, for hosts that load the DLL with LoadLibrary and GetProcAddress. */
typedef HRESULT(VORN_GUIDE_CALL* VornGuideCreateProc)(IVornGuide** navigation);
typedef void(VORN_GUIDE_CALL* VornGuideDestroyProc)(IVornGuide* navigation);
typedef BOOL(VORN_GUIDE_CALL* VornGuideSetControlNameProc)(HWND window, const char* name);

#ifdef __cplusplus
}
#endif

#endif /* VORN_GUIDE_H */
