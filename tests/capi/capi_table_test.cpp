// Where a host in any language finds the C interface: the DLL's three exports by name, at their
// ordinals and nothing else, and every operation in the slot of the table that the host
// interface's order gives it, in this build's bitness.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "loaded_dll.h"
#include "navigation/f_FunctionNavInterface.h"
#include "vorn_guide.h"

namespace guide::capi::test {
namespace {

using navigation::IFunNavigation;

// A pointer to a virtual member function holds one more than the function's offset in the
// table (the C++ ABI of this compiler), so it names the function's slot.
template <class Member>
std::size_t slotOf(Member member) {
    struct {
        std::uintptr_t pointer;
        std::ptrdiff_t adjustment;
    } raw;
    static_assert(sizeof(member) == sizeof(raw));
    std::memcpy(&raw, &member, sizeof raw);
    return (raw.pointer - 1) / sizeof(void*);
}

struct Slot {
    const char* name;
    std::size_t cOffset;  // in IVornGuideVtbl
    std::size_t cppSlot;  // in IFunNavigation's table
};

#define GUIDE_SLOT(cName, cppName)                                                \
    Slot {                                                                        \
#cName, offsetof(IVornGuideVtbl, cName), slotOf(&IFunNavigation::cppName) \
    }

TEST(CInterfaceTable, EveryOperationSitsInTheSlotOfTheHostInterfacesOrder) {
    const std::vector<Slot> slots = {
        GUIDE_SLOT(QueryInterface, queryInterface),
        GUIDE_SLOT(AddRef, addRef),
        GUIDE_SLOT(Release, release),
        GUIDE_SLOT(getLastError, getLastError),
        GUIDE_SLOT(getGuideID, getGuideID),
        GUIDE_SLOT(getOnButtonClick, getOnButtonClick),
        GUIDE_SLOT(setOnButtonClick, setOnButtonClick),
        GUIDE_SLOT(getTitle, getTitle),
        GUIDE_SLOT(setTitle, setTitle),
        GUIDE_SLOT(getContent, getContent),
        GUIDE_SLOT(setContent, setContent),
        GUIDE_SLOT(setOnButtonShow, setOnButtonShow),
        GUIDE_SLOT(getOnButtonShow, getOnButtonShow),
        GUIDE_SLOT(getOnOpenWeb, getOnOpenWeb),
        GUIDE_SLOT(setOnOpenWeb, setOnOpenWeb),
        GUIDE_SLOT(isRunning, isRunning),
        GUIDE_SLOT(setTargetForm, setTargetForm),
        GUIDE_SLOT(clickTarget, clickTarget),
        GUIDE_SLOT(parseConfig, parseConfig),
        GUIDE_SLOT(start, start),
        GUIDE_SLOT(stop, stop),
        GUIDE_SLOT(startOnForm, startOnForm),
        GUIDE_SLOT(next, next),
        GUIDE_SLOT(previous, previous),
        GUIDE_SLOT(setMaskLayer, setMaskLayer),
        GUIDE_SLOT(setPointer, setPointer),
        GUIDE_SLOT(setMessageBox, setMessageBox),
        GUIDE_SLOT(setHighLight, setHighLight),
        GUIDE_SLOT(setTitleParams, setTitleParams),
        GUIDE_SLOT(addButton, addButton),
        GUIDE_SLOT(clearButtons, clearButtons),
        GUIDE_SLOT(targetControl, targetControl),
        GUIDE_SLOT(targetRect, targetRect),
        GUIDE_SLOT(targetPath, targetPath),
        GUIDE_SLOT(setLightArea, setLightArea),
        GUIDE_SLOT(refresh, refresh),
        GUIDE_SLOT(showOnForm, showOnForm),
        GUIDE_SLOT(getPathAtCursor, getPathAtCursor),
        GUIDE_SLOT(loadSteps, loadSteps),
        GUIDE_SLOT(loadStepsXml, loadStepsXml),
    };
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i].cOffset, i * sizeof(void*)) << slots[i].name;
        EXPECT_EQ(slots[i].cppSlot, i) << slots[i].name;
    }
    // Three of the component, then the 37 operations, and nothing after them.
    EXPECT_EQ(slots.size(), 40u);
    EXPECT_EQ(sizeof(IVornGuideVtbl), slots.size() * sizeof(void*));
}

#undef GUIDE_SLOT

// The names of the module's export table, in its order.
std::vector<std::string> exportedNames(HMODULE module) {
    const auto* base = reinterpret_cast<const unsigned char*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& entry =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    const auto* exports =
        reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
    const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    std::vector<std::string> found;
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
        found.emplace_back(reinterpret_cast<const char*>(base + names[i]));
    }
    return found;
}

TEST(CInterfaceTable, TheDllExportsItsThreeFunctionsUndecoratedAtTheirOrdinals) {
    TLoadedGuideDll dll;
    ASSERT_TRUE(dll.loaded());
    const std::vector<std::string> expected = {"VornGuideCreate", "VornGuideDestroy",
                                               "VornGuideSetControlName"};
    EXPECT_EQ(exportedNames(dll.module()), expected);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const FARPROC byName = ::GetProcAddress(dll.module(), expected[i].c_str());
        const FARPROC byOrdinal =
            ::GetProcAddress(dll.module(), MAKEINTRESOURCEA(static_cast<WORD>(i + 1)));
        EXPECT_NE(byName, nullptr) << expected[i];
        EXPECT_EQ(byOrdinal, byName) << expected[i];
    }
}

TEST(CInterfaceTable, EveryObjectPointsAtOneTableWithEverySlotFilled) {
    TLoadedGuideDll dll;
    ASSERT_TRUE(dll.loaded());
    IVornGuide* first = nullptr;
    IVornGuide* second = nullptr;
    ASSERT_EQ(dll.create(&first), S_OK);
    ASSERT_EQ(dll.create(&second), S_OK);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->lpVtbl, second->lpVtbl);
    const auto* slots = reinterpret_cast<void* const*>(first->lpVtbl);
    for (std::size_t i = 0; i < sizeof(IVornGuideVtbl) / sizeof(void*); ++i) {
        EXPECT_NE(slots[i], nullptr) << "slot " << i;
    }
    dll.destroy(second);
    dll.destroy(first);
}

}  // namespace
}  // namespace guide::capi::test
