// The string table of TDSETUP.
#include "resource.h"
#include "setup_resources.h"

namespace {

const TDStringResource kStrings[] = {
    {IDS_ABOUTBOX, "バージョン情報(&A)..."},
    {IDS_BROWSE_FILTER, "実行可能ﾌｧｲﾙ (*.exe)|*.exe|すべてのﾌｧｲﾙ (*.*)|*.*||"},
    {IDS_BROWSE_TITLE, "実行ファイルの選択"},
    {IDS_SAVE_FAILED, "設定の保存に失敗しました."},
    {IDS_REGISTRY_OPEN_FAILED, "レジストリのオープンに失敗しました.\nインストールをやり直してください."},
    {IDS_DLL_NAME_FAILED, "Tandrel 用 DLL 名の取得に失敗しました.\nインストールをやり直してください."},
    {IDS_DLL_FAULTY, "DLL の動作が不良です.開発元へ連絡してください."},
    {IDS_KEY_CREATE_FAILED, "アプリケーション情報を保存するレジストリ・キーの作成に失敗しました."},
    {IDS_NOT_EXECUTABLE, "指定されたファイルは実行可能形式ではありません"},
    {256, "DOC"},
    {257, "TDDLLDOC"},
    {258, "PIC"},
    {259, "TDDLLPIC"},
    {260, "JPG"},
    {261, "TDDLLJPG"},
};

}  // namespace

const TDResources setupStrings = {kStrings, sizeof kStrings / sizeof kStrings[0]};
