// Global atoms are counted by reference and compared without letter case; a hotkey combination is
// held by one window at a time and comes free again when it is given up.
#include "platform/contract/backends.h"

namespace guide::platform::contract {
namespace {

// Combinations no program of the desktop uses, so the cases own them.
constexpr std::uint32_t kModifiers = modifier::kControl | modifier::kAlt;
constexpr std::uint32_t kKeyF7 = 0x76;
constexpr std::uint32_t kKeyF6 = 0x75;

template <class Backend>
class HotKeysContract : public ContractTest<Backend> {
  protected:
    std::unique_ptr<IForm> form = this->platform.forms().createForm({}, nullptr, nullptr);
    std::unique_ptr<IForm> other = this->platform.forms().createForm({}, nullptr, nullptr);
    IHotKeys& hotKeys = this->platform.hotKeys();
};
TYPED_TEST_SUITE(HotKeysContract, ContractBackends, BackendName);

TYPED_TEST(HotKeysContract, AnAtomIsTheSameForTheSameNameUntilItsLastReferenceGoes) {
    IHotKeys& hotKeys = this->hotKeys;
    const std::uint16_t atom = hotKeys.addGlobalAtom("VornGuide_Contract_Atom");
    EXPECT_GE(atom, kFirstStringAtom);
    EXPECT_EQ(hotKeys.addGlobalAtom("vornguide_contract_ATOM"), atom);
    hotKeys.deleteGlobalAtom(atom);
    hotKeys.deleteGlobalAtom(atom);
    EXPECT_NE(hotKeys.addGlobalAtom("VornGuide_Contract_Other"), 0);
}

TYPED_TEST(HotKeysContract, ACombinationIsHeldByOneWindowUntilItIsGivenUp) {
    IHotKeys& hotKeys = this->hotKeys;
    const WindowHandle form = this->form->handle();
    const WindowHandle other = this->other->handle();
    ASSERT_TRUE(hotKeys.registerHotKey(form, 7, kModifiers, kKeyF7));
    EXPECT_FALSE(hotKeys.registerHotKey(other, 8, kModifiers, kKeyF7)) << "taken";
    EXPECT_TRUE(hotKeys.registerHotKey(other, 8, kModifiers, kKeyF6));
    EXPECT_TRUE(hotKeys.unregisterHotKey(form, 7));
    EXPECT_FALSE(hotKeys.unregisterHotKey(form, 7)) << "given up already";
    EXPECT_TRUE(hotKeys.registerHotKey(other, 9, kModifiers, kKeyF7));
    EXPECT_TRUE(hotKeys.unregisterHotKey(other, 9));
    EXPECT_TRUE(hotKeys.unregisterHotKey(other, 8));
}

}  // namespace
}  // namespace guide::platform::contract
