/*
 * Recognises Qt's options by exact name after dropping one dash of a double-dash spelling. An
 * option from kAlone counts as one argument. One from kWithValue counts as two when a value
 * follows, or one when written as name=value.
 */
#include "app/qt_options.h"

#include <array>
#include <string_view>

namespace app {
namespace {

// Qt's documented options of QGuiApplication/QApplication (X11 ones included).
constexpr std::array<std::string_view, 13> kWithValue = {
    "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry", "-qwindowicon",
    "-qwindowtitle", "-session", "-style", "-stylesheet", "-display", "-geometry", "-qmljsdebugger"};
constexpr std::array<std::string_view, 6> kAlone = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync",
                                                   "-title"};

}  // namespace

std::size_t qtOptionLength(const std::vector<std::string>& args, std::size_t i) {
    std::string_view a = args[i];
    // Qt accepts its options with one dash or two.
    if (a.rfind("--", 0) == 0) a.remove_prefix(1);
    for (std::string_view name : kAlone)
        if (a == name) return 1;
    for (std::string_view name : kWithValue) {
        // A value option as the last argument gives 0, so it is not treated as Qt's.
        if (a == name) return i + 1 < args.size() ? 2 : 0;
        // The '=' check keeps prefixes apart: "-stylesheet=a.qss" does not match "-style", because
        // the character after "-style" is 's'. It matches "-stylesheet" as one argument instead.
        if (a.size() > name.size() && a.substr(0, name.size()) == name && a[name.size()] == '=') return 1;
    }
    return 0;
}

}  // namespace app
