// TDDISP's string table, as the user reads it.
#include "tddisp.h"

namespace {

const TDStringResource kStrings[] = {
    {IDS_REGISTRY_OPEN_FAILED, "レジストリのオープンに失敗しました"},
    {IDS_EXECUTABLE_NOT_FOUND, "実行ファイルが見つかりません"},
    {IDS_REGISTRY_READ_FAILED, "レジストリからの読み込みに失敗しました"},
    {IDS_UNKNOWN_FILE_TYPE, "ファイルの種類が不明です"},
};

}  // namespace

const TDResources tdProgramResources = {kStrings, sizeof kStrings / sizeof kStrings[0]};
