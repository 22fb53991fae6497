// The files, profile files and font families of the system the tests run on: the services the
// tools take from the native backend (Windows' own functions and GDI's font list, or the Linux
// services: names mapped to the file system, our store, fontconfig).
#pragma once

#include "native_backend.h"

namespace guide::test {

using NativeServices = tools::TNativeServices;

}  // namespace guide::test
