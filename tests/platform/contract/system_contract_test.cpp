// The system: the named single-instance lock, sleeping, the executable's name.
#include <cctype>
#include <random>
#include <string>

#include "platform/contract/backends.h"
#include "platform/contract/services.h"

namespace guide::platform::contract {
namespace {

template <class Backend>
class SystemContract : public ::testing::Test {
  protected:
    // A name no other test process uses at once.
    static std::string uniqueName(const char* what) {
        std::random_device random;
        return std::string("GuideContract.") + what + "." + std::to_string(random()) +
               std::to_string(random());
    }
    Backend backend;
    ISystem& system = backend.system();
};
TYPED_TEST_SUITE(SystemContract, ServiceBackends, BackendName);

TYPED_TEST(SystemContract, ASecondHolderOfANamedMutexSeesItExisted) {
    ISystem& system = this->system;
    const std::string name = this->uniqueName("mutex");
    auto first = system.createMutex(name, true);
    EXPECT_FALSE(first->alreadyExisted());
    auto second = system.createMutex(name, true);
    EXPECT_TRUE(second->alreadyExisted());
    second->release();  // not the owner: gives up nothing
    second.reset();
    // Released, but the first handle is still open: the mutex still exists.
    first->release();
    EXPECT_TRUE(system.createMutex(name, true)->alreadyExisted());
    // Closing the last holder ends it.
    first.reset();
    EXPECT_FALSE(system.createMutex(name, true)->alreadyExisted());
}

TYPED_TEST(SystemContract, NamesOfMutexesAreComparedWithTheirLetterCase) {
    const std::string name = this->uniqueName("Case");
    auto held = this->system.createMutex(name, true);
    std::string other = name;
    for (char& c : other) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    EXPECT_FALSE(this->system.createMutex(other, true)->alreadyExisted());
}

TYPED_TEST(SystemContract, SleepWaitsAtLeastTheTimeAsked) {
    const std::uint64_t before = this->backend.elapsed();
    this->system.sleep(50);
    // The tick count of the system may lag a little behind the sleep it measures.
    EXPECT_GE(this->backend.elapsed() - before, 48u);
    this->system.debugOutput("a line for a debugger");
}

TYPED_TEST(SystemContract, TheExecutableHasAFullWindowsName) {
    const std::string path = this->system.executablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(this->backend.files().isAbsolutePath(path)) << path;
    EXPECT_EQ(path.find('/'), std::string::npos) << path;
    EXPECT_NE(path.back(), '\\') << path;
}

}  // namespace
}  // namespace guide::platform::contract
