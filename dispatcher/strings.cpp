// TDDISP's string tables, as the user reads them: Japanese, the program's own, and English.
#include <iterator>

#include "tddisp.h"

namespace {

const TDStringResource kJapanese[] = {
    {IDS_REGISTRY_OPEN_FAILED, "レジストリのオープンに失敗しました"},
    {IDS_EXECUTABLE_NOT_FOUND, "実行ファイルが見つかりません"},
    {IDS_REGISTRY_READ_FAILED, "レジストリからの読み込みに失敗しました"},
    {IDS_UNKNOWN_FILE_TYPE, "ファイルの種類が不明です"},
};

const TDStringResource kEnglish[] = {
    {IDS_REGISTRY_OPEN_FAILED, "Could not open the registry."},
    {IDS_EXECUTABLE_NOT_FOUND, "Cannot find the executable file."},
    {IDS_REGISTRY_READ_FAILED, "Could not read from the registry."},
    {IDS_UNKNOWN_FILE_TYPE, "The type of the file is unknown."},
};

const TDStringTable kTables[] = {
    {MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), kJapanese, std::size(kJapanese)},
    {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), kEnglish, std::size(kEnglish)},
};

}  // namespace

const TDResources TDProgramResources = {kTables, std::size(kTables)};
