#pragma once

#include "platform/translatedtext.h"
#include "platform/writewhole.h"

#include <QString>

// Why a file could not be saved, in the player's words.
namespace SaveFailure {

inline QString reason(WholeFile::Failure failure)
{
    using F = WholeFile::Failure;
    switch (failure) {
    case F::None: return QString();
    case F::NoSpace: return QCoreApplication::translate("SaveFailure", "ディスクの空き容量が足りません。");
    case F::NoPermission: return QCoreApplication::translate("SaveFailure", "フォルダーが読み取り専用です（書き込む権限がありません）。");
    case F::NotFound: return QCoreApplication::translate("SaveFailure", "保存先のフォルダーが見つかりません。");
    case F::ReadOnly: return QCoreApplication::translate("SaveFailure", "ディスクが読み取り専用でマウントされています。");
    case F::NotAFile: return QCoreApplication::translate("SaveFailure", "保存先が普通のファイルではありません。");
    case F::TooLarge: return QCoreApplication::translate("SaveFailure", "ファイルが大きくなりすぎるため、保存しません。");
    case F::Other: break;
    }
    return QCoreApplication::translate("SaveFailure", "ファイルを書き込めませんでした。");
}

// What the player is told when no folder of the game can be written: the
// shipped folder cannot, and no folder of the player's own could be made.
inline TranslatedText NoPerUserFolder { "SaveFailure", QT_TRANSLATE_NOOP("SaveFailure", "ユーザー用のデータフォルダーを作れませんでした。") };

}
