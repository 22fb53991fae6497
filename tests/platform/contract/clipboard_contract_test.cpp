// The clipboard holds the last text put on it, byte for byte.
#include "platform/contract/backends.h"

namespace guide::platform::contract {
namespace {

template <class Backend>
class ClipboardContract : public ContractTest<Backend> {};
TYPED_TEST_SUITE(ClipboardContract, ContractBackends, BackendName);

TYPED_TEST(ClipboardContract, HoldsTheLastTextPutOnIt) {
    IClipboard& clipboard = this->platform.clipboard();
    for (const std::string text : {"FindPath=\"Form1,Button1\" ", "second", ""}) {
        ASSERT_TRUE(clipboard.setText(text));
        EXPECT_EQ(this->backend.clipboardText(), text);
    }
}

}  // namespace
}  // namespace guide::platform::contract
