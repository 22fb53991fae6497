// A second process for the sample host's tests: writes the text on the clipboard into the file
// named by its argument, as another program of the user would read it.
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 2 || !::OpenClipboard(nullptr)) {
        return 2;
    }
    int status = 1;
    if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
        if (const auto* text = static_cast<const char*>(::GlobalLock(data))) {
            if (std::FILE* out = std::fopen(argv[1], "wb")) {
                std::fwrite(text, 1, ::strnlen(text, ::GlobalSize(data)), out);
                std::fclose(out);
                status = 0;
            }
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return status;
}
