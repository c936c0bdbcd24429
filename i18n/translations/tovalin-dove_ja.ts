<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>Hotkey</name>
    <message>
        <source>This key cannot be used as a hot key.</source>
        <translation>このキーはホットキーに使用できません。</translation>
    </message>
</context>
<context>
    <name>Localized</name>
    <message>
        <source>kUndo_Last_Conversion</source>
        <translation>最後の変換を取り消す</translation>
    </message>
    <message>
        <source>kFound_in_clipboard_text</source>
        <translation>Tovalin からの警告
クリップボードのテキストに次の文字が含まれています。</translation>
    </message>
    <message>
        <source>kExp_Combining_Character</source>
        <translation>• 結合文字</translation>
    </message>
    <message>
        <source>kExp_Emoji_Modifier</source>
        <translation>• 絵文字修飾子（肌の色）</translation>
    </message>
    <message>
        <source>kSave</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>kCancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>kWarning_Combining_Characters</source>
        <translation>結合文字が残っていたら警告する</translation>
    </message>
    <message>
        <source>kTovalin_Dove_Preferences</source>
        <translation>Tovalin Dove - 環境設定</translation>
    </message>
    <message>
        <source>kWarning_Emoji_Modifiers</source>
        <translation>絵文字の肌の色の修飾子があれば警告する</translation>
    </message>
    <message>
        <source>kStart_at_login</source>
        <translation>ログイン時に起動</translation>
    </message>
    <message>
        <source>kTip_command</source>
        <translation>Super キー</translation>
    </message>
    <message>
        <source>kTip_option</source>
        <translation>Alt キー</translation>
    </message>
    <message>
        <source>kTip_control</source>
        <translation>Ctrl キー</translation>
    </message>
    <message>
        <source>kTip_shift</source>
        <translation>Shift キー</translation>
    </message>
    <message>
        <source>kConvert_Now</source>
        <translation>今すぐクリップボードを変換</translation>
    </message>
    <message>
        <source>kNotify_After_Conversion</source>
        <translation>変換のたびに通知する</translation>
    </message>
    <message>
        <source>kNote_Missing_Setting</source>
        <translation>環境設定ファイルに有効な設定 %1 がないため、初期値を表示しています。保存すると、この設定が書き込まれ、ホットキーが登録されます。</translation>
    </message>
    <message>
        <source>kSet_By_KDE</source>
        <translation>KDE のシステム設定で設定されています: %1 — 変更は「システム設定」&gt;「ショートカット」で行えます</translation>
    </message>
    <message>
        <source>kSet_By_Desktop</source>
        <translation>デスクトップで設定されています: %1 — 変更はデスクトップのキーボードショートカット設定で行えます</translation>
    </message>
    <message>
        <source>kCaution_No_Modifier</source>
        <translation>修飾キーがないと、%1 だけがホットキーになり、すべてのプログラムでこのキーが使えなくなります。</translation>
    </message>
    <message>
        <source>kClipboard_Unreadable</source>
        <translation>クリップボードのテキストは正しい UTF-8 ではないため、変えずに読み取ることができません。クリップボードはそのままです。</translation>
    </message>
    <message>
        <source>kClipboard_Timed_Out</source>
        <translation>クリップボードを持っているアプリケーションが %1 秒以内にテキストを渡しませんでした。クリップボードはそのままです。</translation>
    </message>
    <message>
        <source>kWrite_Variation_Sequences</source>
        <translation>互換漢字を異体字シーケンスで書き出す</translation>
    </message>
    <message>
        <source>kConverted_to_NFC</source>
        <translation>NFC に変換しました</translation>
    </message>
    <message>
        <source>kClipboard_Left_Unchanged</source>
        <translation>クリップボードは変更していません。</translation>
    </message>
    <message>
        <source>kFound_At</source>
        <translation>%1（%2 文字目）</translation>
    </message>
    <message>
        <source>kFound_More</source>
        <translation>…ほか %1 件</translation>
    </message>
    <message>
        <source>kCaution_Choice</source>
        <translation>「OK」を押すとクリップボードはそのままです。「このまま変換」を押すと、これらの文字を含めて変換後のテキストを書き込みます。</translation>
    </message>
    <message>
        <source>kConvert_Anyway</source>
        <translation>このまま変換</translation>
    </message>
    <message>
        <source>kHot_Key_Label</source>
        <translation>ホットキー：</translation>
    </message>
    <message>
        <source>kModifier_Caption</source>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>kNote_Not_Registered</source>
        <translation>ホットキー %1 を登録できませんでした。ほかのプログラムが使っている可能性があります。別の組み合わせを選んで保存してください。</translation>
    </message>
    <message>
        <source>kCompose_Every_Copy</source>
        <translation>コピーのたびに合成</translation>
    </message>
    <message>
        <source>kCompose_Every_Copy_Tip</source>
        <translation>プレーンテキストをコピーするたびに、すぐに NFC に変換します。リッチテキスト、画像、ファイル、パスワードはそのままです。</translation>
    </message>
    <message>
        <source>kCompose_Every_Copy_Unavailable</source>
        <translation>このデスクトップでは使えません: %1</translation>
    </message>
</context>
<context>
    <name>LocalizedAbout</name>
    <message>
        <source>kDescription</source>
        <translation>ホットキーを押すと、保護された文字はそのままに、クリップボードのテキストを Unicode NFC に書き換えます。</translation>
    </message>
    <message>
        <source>kManualLine</source>
        <translation>マニュアル：%1、または端末で %2。</translation>
    </message>
    <message>
        <source>kLicence</source>
        <translation>ライセンス：GNU GPL バージョン 3 以降</translation>
    </message>
    <message>
        <source>kWebPage</source>
        <translation>ウェブページ：%1</translation>
    </message>
</context>
<context>
    <name>LocalizedCommandLine</name>
    <message>
        <source>kUndoFailed</source>
        <translation>取り消しに失敗しました（%1）。クリップボードはそのままです。</translation>
    </message>
    <message>
        <source>kQuittingBeforeUndo</source>
        <translation>Tovalin Dove を終了しているところのため、何も取り消しませんでした。</translation>
    </message>
    <message>
        <source>kChangedSinceConversion</source>
        <translation>最後の変換のあとでクリップボードが変わったため、何も取り消しませんでした。</translation>
    </message>
    <message>
        <source>kNothingToUndo</source>
        <translation>取り消せる変換がありません。クリップボードはそのままです。</translation>
    </message>
    <message>
        <source>kNoText</source>
        <translation>クリップボードにテキストがないため、何も変換しませんでした。</translation>
    </message>
    <message>
        <source>kQuitting</source>
        <translation>Tovalin Dove を終了しているところのため、何も変換しませんでした。</translation>
    </message>
    <message>
        <source>kAlertOpen</source>
        <translation>注意のアラートが開いているため、クリップボードはそのままにしました（アラートを参照してください）。</translation>
    </message>
    <message>
        <source>kConversionFailed</source>
        <translation>変換に失敗しました（%1）。クリップボードはそのままにしました。</translation>
    </message>
    <message>
        <source>kLeftForBoth</source>
        <translation>NFC にしても結合文字と絵文字修飾子（肌の色）が残るため、クリップボードはそのままにしました（アラートを参照してください）。</translation>
    </message>
    <message>
        <source>kLeftForEmoji</source>
        <translation>NFC にしても絵文字修飾子（肌の色）が残るため、クリップボードはそのままにしました（アラートを参照してください）。</translation>
    </message>
    <message>
        <source>kLeftForCombining</source>
        <translation>NFC にしても結合文字が残るため、クリップボードはそのままにしました（アラートを参照してください）。</translation>
    </message>
    <message>
        <source>kNoSessionBus</source>
        <translation>Tovalin Dove は実行されていません（接続するためのセッションバスがありません）。</translation>
    </message>
    <message>
        <source>kNotRunning</source>
        <translation>Tovalin Dove は実行されていません。</translation>
    </message>
    <message>
        <source>kCouldNotStart</source>
        <translation>Tovalin Dove を起動できませんでした：%1</translation>
    </message>
    <message>
        <source>kEndedAtOnce</source>
        <translation>Tovalin Dove を起動できませんでした。起動してすぐに終了しました。理由を確かめるには、端末で &apos;%1&apos; を実行してください。</translation>
    </message>
    <message>
        <source>kDidNotAppear</source>
        <translation>Tovalin Dove を起動しましたが、%1 秒以内にセッションバスに現れませんでした。</translation>
    </message>
    <message>
        <source>kNameHeldByOther</source>
        <translation>セッションバスで名前 %1 を持つプログラム%2が、Tovalin Dove として応答しません：%3</translation>
    </message>
    <message>
        <source>kClipboardTooLarge</source>
        <translation>クリップボードのテキストが %1 MiB を超えていて、Tovalin Dove が変換できる大きさを超えています。クリップボードはそのままです。</translation>
    </message>
    <message>
        <source>kEndedWithoutAnswer</source>
        <translation>Tovalin Dove は応答する前に終了しました（終了したか、ディスプレイがなくなりました）。</translation>
    </message>
    <message>
        <source>kUnexpectedAnswer</source>
        <translation>%1 への応答の値が %2 で、Tovalin Dove の応答ではありません。</translation>
    </message>
    <message>
        <source>kOwnerProcess</source>
        <translation>（プロセス %1）</translation>
    </message>
    <message>
        <source>kUsage</source>
        <translation>使い方: tovalin-dove [--convert | --undo | --preferences | --background | --quit |
                      --help | --version]
       tovalin-dove --compose-names PATH...
オプションなしで実行すると Tovalin Dove を起動します。Tovalin Dove はバックグラウンドで
ホットキー（変更していなければ Super+F14）を待ち、押されるとクリップボードのテキストを
NFC に変換します。NFC で別の文字に置き換えられてしまう文字はそのまま残します。実行中に
もう一度起動すると、実行中の Tovalin Dove で環境設定を開きます。

  --convert      今すぐクリップボードを変換し、終わるまで待ちます。グローバルホットキーが
                 使えないデスクトップ（Wayland など）では、デスクトップのキーボード設定で
                 このコマンドをショートカットに割り当ててください。Tovalin Dove が実行中で
                 なければ先に起動します。
  --undo         最後の変換の前のテキストを元に戻します。クリップボードがその変換で書いた
                 内容のままのときだけ戻します。
  --preferences  環境設定を開きます。Tovalin Dove が実行中でなければ先に起動します。
  --background   Tovalin Dove が実行中でなければ起動し、ほかには何もしません。
  --quit         実行中の Tovalin Dove を終了します。
  --help, -h     このヘルプを表示します。
  --version      バージョンを表示します。
  --compose-names PATH...
                 PATH...（フォルダは中身も）のうち NFC でない名前をウィンドウに示し、
                 確認のうえ NFC の名前に変更します。実行中の Tovalin Dove は不要です。

--convert の終了ステータス（0 以外のときは標準エラー出力に 1 行の説明を出します）:
  0  クリップボードに変換後のテキストが入っています
  1  Tovalin Dove を起動できなかったか、応答がありませんでした
  3  注意のアラートを表示しました。クリップボードはそのままです
  4  クリップボードのテキストを読み取れませんでした（UTF-8 でない、時間内に全部渡されなかった、
     大きすぎる）
  5  変換後のテキストをクリップボードに書き込めませんでした
  6  何も変換しませんでした。クリップボードにテキストがありません
  7  変換に失敗しました。クリップボードはそのままです
  8  変換が終わる前に Tovalin Dove が終了しました。クリップボードはそのままです
  9  変換中に新しいコピーがテキストを置き換えました。その内容はそのままです
--undo の終了ステータス: 0 テキストを元に戻しました。1 Tovalin Dove が実行中でないか、
応答がありませんでした。9 最後の変換のあとでクリップボードが変わりました。11 取り消す変換が
ありません。4、5、7、8 は上と同じで、何も取り消していません。
ステータス 2 はコマンドラインの誤りを表します。

ファイルとホットキーについては tovalin-dove(1) を参照してください。
</translation>
    </message>
    <message>
        <source>kUnknownOption</source>
        <translation>不明なオプション &apos;%1&apos;</translation>
    </message>
    <message>
        <source>kOneOptionOnly</source>
        <translation>オプションは 1 つまでです</translation>
    </message>
    <message>
        <source>kTryHelp</source>
        <translation>&apos;%1&apos; で使い方を表示できます。</translation>
    </message>
    <message>
        <source>kNoGraphicalSession</source>
        <translation>グラフィカルセッションが見つかりません。DISPLAY も WAYLAND_DISPLAY も設定されていません。Tovalin Dove はデスクトップセッションの中から起動してください。</translation>
    </message>
    <message>
        <source>kNoDisplayReached</source>
        <translation>グラフィカルセッションが見つかりません。ディスプレイ %1 を開けません。Tovalin Dove はデスクトップセッションの中から起動してください。</translation>
    </message>
</context>
<context>
    <name>LocalizedMenu</name>
    <message>
        <source>kFile</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>kFileClose</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>kPreferences</source>
        <translation>環境設定...</translation>
    </message>
    <message>
        <source>kEdit</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>kCut</source>
        <translation>切り取り</translation>
    </message>
    <message>
        <source>kCopy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>kPaste</source>
        <translation>貼り付け</translation>
    </message>
    <message>
        <source>kDelete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>kSelectAll</source>
        <translation>すべてを選択</translation>
    </message>
    <message>
        <source>kWindow</source>
        <translation>ウインドウ</translation>
    </message>
    <message>
        <source>kMinimize</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>kZoom</source>
        <translation>拡大/縮小</translation>
    </message>
    <message>
        <source>kBringAllToFront</source>
        <translation>すべてを手前に移動</translation>
    </message>
    <message>
        <source>kHelp</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>kLang</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>kQuit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>kUndo</source>
        <translation>元に戻す(&amp;U)</translation>
    </message>
    <message>
        <source>kRedo</source>
        <translation>やり直す</translation>
    </message>
    <message>
        <source>kManual</source>
        <translation>Tovalin Dove マニュアル</translation>
    </message>
</context>
<context>
    <name>LocalizedMessage</name>
    <message>
        <source>kHotkeyUnavailable</source>
        <translation>ホットキー %1 を使用できません。
%2
環境設定で別の組み合わせを選んでください。</translation>
    </message>
    <message>
        <source>kNoHotkeyService</source>
        <translation>このデスクトップにはグローバルホットキーを登録する手段がありません。</translation>
    </message>
    <message>
        <source>kMissingSetting</source>
        <translation>環境設定ファイル %1 に有効な設定 %2 がないため、ホットキーを登録していません。

環境設定を開き、設定を確認して保存してください。または Tovalin Dove を終了し、Super&#xa0;キーを押したまま起動し直してください。環境設定ファイルが削除され、初期設定に戻ります。</translation>
    </message>
    <message>
        <source>kPreferenceFolderUnavailable</source>
        <translation>環境設定ファイルのフォルダ %1 を作成できません：%2
当面は初期設定を使用します。</translation>
    </message>
    <message>
        <source>kPreferenceFileUnreadable</source>
        <translation>環境設定ファイル %1 を読み込めません：%2
当面は初期設定を使用します。</translation>
    </message>
    <message>
        <source>kSaveFailed</source>
        <translation>新しい設定を環境設定ファイル %1 に保存できませんでした。
%2
新しい設定は Tovalin Dove を終了するまで有効です。</translation>
    </message>
    <message>
        <source>kWaylandShortcutHint</source>
        <translation>%1 そのため、ホットキーは Tovalin Dove 自身か他の X11 アプリケーションのウインドウがアクティブなときにしか働きません。

%2

このメッセージは一度だけ表示されます。</translation>
    </message>
    <message>
        <source>kWaylandShortcutHintLine</source>
        <translation>この Wayland デスクトップでは、デスクトップのキーボード設定でコマンド %1 をキーに割り当てると、どこからでも変換できます。</translation>
    </message>
    <message>
        <source>kAutostartFolderUncreatable</source>
        <translation>フォルダ %1 を作成できませんでした。</translation>
    </message>
    <message>
        <source>kAutostartUnwritable</source>
        <translation>%1 に書き込めませんでした：%2</translation>
    </message>
    <message>
        <source>kAutostartUnremovable</source>
        <translation>%1 を削除できませんでした：%2</translation>
    </message>
    <message>
        <source>kOpenPreferences</source>
        <translation>環境設定を開く</translation>
    </message>
    <message>
        <source>kWaylandNoShortcuts</source>
        <translation>この Wayland デスクトップにはグローバルショートカットがありません。</translation>
    </message>
    <message>
        <source>kShortcutAdviceGeneric</source>
        <translation>どこからでもクリップボードを変換するには、デスクトップのキーボード設定で、次のコマンドを実行するカスタムショートカットをキー %1 で追加してください：

%2</translation>
    </message>
    <message>
        <source>kShortcutAdviceKde</source>
        <translation>どこからでもクリップボードを変換するには、システム設定の「ショートカット」で「新規追加」から「コマンドまたはスクリプト」を選び、次のコマンドを入力してキー %1 を割り当ててください：

%2</translation>
    </message>
    <message>
        <source>kShortcutAdviceGnome</source>
        <translation>どこからでもクリップボードを変換するには、「設定」の「キーボード」で「ショートカットの表示とカスタマイズ」から「カスタムショートカット」を開き、次のコマンドとキー %1 で追加してください：

%2</translation>
    </message>
    <message>
        <source>kShortcutAdviceSway</source>
        <translation>どこからでも %1 でクリップボードを変換するには、sway の設定ファイル（%3）に次の行を加えて、設定を読み込み直してください（%4）：

%2</translation>
    </message>
    <message>
        <source>kShortcutAdviceSwayBound</source>
        <translation>%1 でどこからでもクリップボードを変換できるようになりました。Tovalin Dove が実行中の sway にこのキーを割り当てました。sway を再起動した後も使うには、sway の設定ファイル（%3）に次の行を加えてください：

%2</translation>
    </message>
    <message>
        <source>kGnomeShortcutOffer</source>
        <translation>%1 そのため、ホットキーは Tovalin Dove 自身か他の X11 アプリケーションのウインドウがアクティブなときにしか働きません。

GNOME のキーボード設定にカスタムショートカットを追加できます。追加すると、%2 でどこからでも次のコマンドが実行されます：

%3

変更や削除は、いつでも「設定」の「キーボード」→「ショートカットの表示とカスタマイズ」→「カスタムショートカット」（「%4」）でできます。</translation>
    </message>
    <message>
        <source>kAddShortcut</source>
        <translation>ショートカットを追加(&amp;A)</translation>
    </message>
    <message>
        <source>kNotNow</source>
        <translation>今はしない(&amp;N)</translation>
    </message>
    <message>
        <source>kGnomeShortcutAdded</source>
        <translation>これで %1 でどこからでもクリップボードを変換できます。</translation>
    </message>
    <message>
        <source>kGnomeShortcutFailed</source>
        <translation>ショートカットを追加できませんでした：%1</translation>
    </message>
    <message>
        <source>kDesktopHoldsGnome</source>
        <translation>GNOME は %1 でクリップボードを変換します（カスタムショートカット「%2」）。</translation>
    </message>
    <message>
        <source>kDesktopHoldsSway</source>
        <translation>sway は %1 でクリップボードを変換します: %2</translation>
    </message>
    <message>
        <source>kDesktopRefused</source>
        <translation>デスクトップが %1 を受け付けなかったため（%2）、このキーで変換できるのは X11 のウインドウがアクティブなときだけです。</translation>
    </message>
    <message>
        <source>kCopyToClipboard</source>
        <translation>クリップボードにコピー(&amp;C)</translation>
    </message>
    <message>
        <source>kSettingNotSaved</source>
        <translation>設定を環境設定ファイル %1 に保存できませんでした。
%2
この設定は Tovalin Dove を終了するまで有効です。</translation>
    </message>
    <message>
        <source>kReadManual</source>
        <translation>このデスクトップにはマニュアルページを表示するビューアが設定されていません。端末で次のコマンドを実行して読んでください: %1</translation>
    </message>
</context>
<context>
    <name>LocalizedNotice</name>
    <message>
        <source>kNothingToUndo</source>
        <translation>取り消す変換はありません</translation>
    </message>
    <message>
        <source>kUndone</source>
        <translation>変換を取り消しました：テキストは元に戻りました</translation>
    </message>
    <message>
        <source>kNoText</source>
        <translation>変換するものがありません：クリップボードにテキストがありません</translation>
    </message>
    <message>
        <source>kUnchanged</source>
        <translation>すでに NFC です：変更はありません</translation>
    </message>
    <message>
        <source>kComposedOne</source>
        <translation>1 文字を合成しました</translation>
    </message>
    <message>
        <source>kComposedMany</source>
        <translation>%1 文字を合成しました</translation>
    </message>
    <message>
        <source>kNormalized</source>
        <translation>結合文字を標準の順序に並べ替えました</translation>
    </message>
    <message>
        <source>kProtectedOne</source>
        <translation>保護された文字 1 文字をそのまま残しました</translation>
    </message>
    <message>
        <source>kProtectedMany</source>
        <translation>保護された文字 %1 文字をそのまま残しました</translation>
    </message>
    <message>
        <source>kTrayToolTip</source>
        <translation>Tovalin Dove：%1 でクリップボードを変換</translation>
    </message>
    <message>
        <source>kTrayToolTipNoHotkey</source>
        <translation>Tovalin Dove：ホットキー %1 は使用できません</translation>
    </message>
    <message>
        <source>kFirstRunSummary</source>
        <translation>Tovalin Dove が起動しました</translation>
    </message>
    <message>
        <source>kFirstRunKeyWorks</source>
        <translation>テキストをコピーして %1 を押すと、NFC に変換されます。</translation>
    </message>
    <message>
        <source>kFirstRunKeyOnlyInX11Windows</source>
        <translation>このデスクトップには %1 のショートカットがまだないため、このキーでコピーしたテキストを NFC に変換できるのは X11 のウインドウがアクティブなときだけです。コマンド %2 なら、どこからでも変換できます。</translation>
    </message>
    <message>
        <source>kFirstRunKeyUnavailable</source>
        <translation>ホットキー %1 はこのデスクトップでは使用できません。</translation>
    </message>
    <message>
        <source>kFirstRunPreferencesTray</source>
        <translation>ホットキーと警告は、トレイアイコンのメニューの「環境設定」で変更できます。キーボードに %1 キーがない場合は、そこで別のキーを選んでください。</translation>
    </message>
    <message>
        <source>kFirstRunPreferencesNoTray</source>
        <translation>ホットキーと警告は「環境設定」で変更できます。Tovalin Dove をもう一度起動するか、%2 を実行してください。キーボードに %1 キーがない場合は、そこで別のキーを選んでください。</translation>
    </message>
    <message>
        <source>kNoTrayHint</source>
        <translation>このデスクトップにはトレイアイコンが表示されないため、Tovalin Dove のアイコンはありません。

環境設定を開くには、アプリケーション一覧から Tovalin Dove をもう一度起動するか、コマンド %1 を実行してください。

このメッセージは一度だけ表示されます。</translation>
    </message>
    <message>
        <source>kCopyLeftForBoth</source>
        <translation>NFC にしても結合文字と絵文字修飾子（肌の色）が残るため、コピーはそのままにしました</translation>
    </message>
    <message>
        <source>kCopyLeftForEmoji</source>
        <translation>NFC にしても絵文字修飾子（肌の色）が残るため、コピーはそのままにしました</translation>
    </message>
    <message>
        <source>kCopyLeftForCombining</source>
        <translation>NFC にしても結合文字が残るため、コピーはそのままにしました</translation>
    </message>
</context>
<context>
    <name>LocalizedTools</name>
    <message>
        <source>kUnknownOption</source>
        <translation>不明なオプション &apos;%1&apos;</translation>
    </message>
    <message>
        <source>kOptionNeeds</source>
        <translation>%1 には%2を指定してください</translation>
    </message>
    <message>
        <source>kAFormName</source>
        <translation>正規化形式の名前</translation>
    </message>
    <message>
        <source>kANumber</source>
        <translation>数値</translation>
    </message>
    <message>
        <source>kUnknownForm</source>
        <translation>不明な正規化形式 &apos;%1&apos;：%2 のいずれかを指定してください</translation>
    </message>
    <message>
        <source>kSvsWithForm</source>
        <translation>--cjk-svs は保護付き NFC でのみ使え、--form とは併用できません</translation>
    </message>
    <message>
        <source>kTryHelp</source>
        <translation>&apos;%1 --help&apos; で使い方を表示できます。</translation>
    </message>
    <message>
        <source>kCannotWriteOutput</source>
        <translation>出力を書き込めません：%1</translation>
    </message>
    <message>
        <source>kMaxFindingsNumber</source>
        <translation>--max-findings には &apos;%1&apos; ではなく数値を指定してください</translation>
    </message>
    <message>
        <source>kMaxFindingsWithoutCheck</source>
        <translation>--max-findings は --check と一緒にだけ使えます</translation>
    </message>
    <message>
        <source>kInPlaceWithCheck</source>
        <translation>--in-place と --check は併用できません</translation>
    </message>
    <message>
        <source>kInPlaceNoFiles</source>
        <translation>--in-place には変換するファイルを指定してください</translation>
    </message>
    <message>
        <source>kInPlaceStandardInput</source>
        <translation>--in-place が変換するのはファイルで、標準入力（-）は変換できません</translation>
    </message>
    <message>
        <source>kStandardInput</source>
        <translation>標準入力</translation>
    </message>
    <message>
        <source>kNothingWritten</source>
        <translation>。何も書き出していません</translation>
    </message>
    <message>
        <source>kOutputIncomplete</source>
        <translation>。出力は不完全です</translation>
    </message>
    <message>
        <source>kChangedWhileRead</source>
        <translation>%1 が読んでいる間にファイルが変わりました</translation>
    </message>
    <message>
        <source>kCannotWriteReport</source>
        <translation>報告を書き込めません：%1</translation>
    </message>
    <message>
        <source>kNotUtf8At</source>
        <translation>バイト位置 %1 が正しい UTF-8 ではありません</translation>
    </message>
    <message>
        <source>kEndsInsideCharacter</source>
        <translation>%1（テキストが文字の途中で終わっています）</translation>
    </message>
    <message>
        <source>kIsDirectory</source>
        <translation>フォルダです</translation>
    </message>
    <message>
        <source>kNoTemporaryFile</source>
        <translation>%1 に一時ファイルを作れません：%2</translation>
    </message>
    <message>
        <source>kCannotWriteTemporary</source>
        <translation>%1 の一時ファイルに書き込めません：%2</translation>
    </message>
    <message>
        <source>kNoBoundary</source>
        <translation>バイト位置 %2 から %1 バイトを超えて正規化の区切りがありません（これほど長い結合文字の連なりは受け付けません）</translation>
    </message>
    <message>
        <source>kSymlinkRefused</source>
        <translation>シンボリックリンクなので、そのままにしました（リンク先のファイルを指定してください）</translation>
    </message>
    <message>
        <source>kNotRegularFile</source>
        <translation>通常のファイルではないので、そのままにしました</translation>
    </message>
    <message>
        <source>kCannotBeWritten</source>
        <translation>書き込めないので（%1）、そのままにしました</translation>
    </message>
    <message>
        <source>kChangedWhileConverted</source>
        <translation>変換中に変わったので、そのままにしました</translation>
    </message>
    <message>
        <source>kStepFailed</source>
        <translation>%1：%2。ファイルは元のままです</translation>
    </message>
    <message>
        <source>kCannotMakeBeside</source>
        <translation>同じフォルダにファイルを作れません</translation>
    </message>
    <message>
        <source>kCannotKeepOwner</source>
        <translation>所有者を保てません</translation>
    </message>
    <message>
        <source>kCannotKeepMode</source>
        <translation>アクセス権を保てません</translation>
    </message>
    <message>
        <source>kCannotWriteConverted</source>
        <translation>変換したテキストを書き込めません</translation>
    </message>
    <message>
        <source>kCannotPutInPlace</source>
        <translation>変換したテキストを元の場所に置けません</translation>
    </message>
    <message>
        <source>kNoPath</source>
        <translation>パスが指定されていません</translation>
    </message>
    <message>
        <source>kCannotWriteOutputNow</source>
        <translation>出力を書き込めません</translation>
    </message>
    <message>
        <source>kNameNotUtf8</source>
        <translation>正しい UTF-8 ではないので、そのままにしました</translation>
    </message>
    <message>
        <source>kCannotOpenFolder</source>
        <translation>フォルダを開けません：%1</translation>
    </message>
    <message>
        <source>kCannotOpenParent</source>
        <translation>入っているフォルダを開けません：%1</translation>
    </message>
    <message>
        <source>kCannotReadFolder</source>
        <translation>フォルダを読めません：%1</translation>
    </message>
    <message>
        <source>kCannotReadWholeFolder</source>
        <translation>フォルダを最後まで読めません：%1</translation>
    </message>
    <message>
        <source>kTooDeep</source>
        <translation>フォルダの階層が %1 を超えるので、中身はそのままにしました</translation>
    </message>
    <message>
        <source>kWouldBecome</source>
        <translation>&apos;%1&apos; になるところですが（%2）</translation>
    </message>
    <message>
        <source>kSharedTarget</source>
        <translation>%1、このフォルダの別の名前も同じになるので、どちらもそのままにしました</translation>
    </message>
    <message>
        <source>kNotAFileName</source>
        <translation>%1、それはファイル名にならないので、そのままにしました</translation>
    </message>
    <message>
        <source>kAlreadyExists</source>
        <translation>%1、その名前はすでにあるので、そのままにしました</translation>
    </message>
    <message>
        <source>kExistsAsSameFile</source>
        <translation>%1、その名前は同じファイルとしてすでにあるので（別名か、二つの名前を区別しないファイルシステム）、そのままにしました</translation>
    </message>
    <message>
        <source>kReplacedMeanwhile</source>
        <translation>%1、その間に別のプログラムが置き換えたので、新しいファイルはそのままにしました</translation>
    </message>
    <message>
        <source>kCannotRename</source>
        <translation>名前を変えられません：%1</translation>
    </message>
    <message>
        <source>kSummaryApplied</source>
        <translation>%2 個の名前のうち %1 個を変更、%3 個をスキップ、%4 個が失敗しました。</translation>
    </message>
    <message>
        <source>kSummaryDryRun</source>
        <translation>試行：%2 個の名前のうち %1 個を変更、%3 個をスキップ、%4 個が失敗するところです。何も変更していません（--apply で変更します）。</translation>
    </message>
    <message>
        <source>kFolderNotWalked</source>
        <translation>指定したフォルダの中の名前は見ていません。-r（--recursive）を付けると中の名前も変更します</translation>
    </message>
    <message>
        <source>kProgressApplied</source>
        <translation>%1 項目、%2 変更、%3 スキップ、%4 失敗</translation>
    </message>
    <message>
        <source>kProgressDryRun</source>
        <translation>%1 項目、%2 変更予定、%3 スキップ、%4 失敗</translation>
    </message>
    <message>
        <source>kListSeparator</source>
        <translation>、</translation>
    </message>
    <message>
        <source>kLastListSeparator</source>
        <translation>、</translation>
    </message>
</context>
<context>
    <name>Platform::PortalGlobalShortcuts</name>
    <message>
        <source>There is no session bus on which to reach the desktop portal.</source>
        <translation>デスクトップポータルに接続するためのセッションバスがありません。</translation>
    </message>
</context>
<context>
    <name>Platform::PortalShortcutSession</name>
    <message>
        <source>Convert the clipboard to NFC</source>
        <translation>クリップボードを NFC に変換</translation>
    </message>
    <message>
        <source>Tovalin Dove could not listen to the desktop portal.</source>
        <translation>デスクトップポータルからの応答を受け取れません。</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 秒</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>The desktop portal did not answer within %1.</source>
        <translation>デスクトップポータルが %1 以内に応答しませんでした。</translation>
    </message>
    <message>
        <source>The desktop portal is not running.</source>
        <translation>デスクトップポータルが動作していません。</translation>
    </message>
    <message>
        <source>The desktop portal offers no global shortcuts.</source>
        <translation>デスクトップポータルはグローバルショートカットに対応していません。</translation>
    </message>
    <message>
        <source>The desktop portal refused the request: %1</source>
        <translation>デスクトップポータルが要求を拒否しました：%1</translation>
    </message>
    <message>
        <source>The shortcut was declined in the desktop&apos;s dialog.</source>
        <translation>デスクトップのダイアログでショートカットが拒否されました。</translation>
    </message>
    <message>
        <source>The desktop portal ended the request without binding the shortcut.</source>
        <translation>デスクトップポータルはショートカットを割り当てずに要求を終了しました。</translation>
    </message>
    <message>
        <source>The desktop portal created no shortcut session.</source>
        <translation>デスクトップポータルがショートカットのセッションを作成しませんでした。</translation>
    </message>
    <message>
        <source>The desktop did not bind the shortcut.</source>
        <translation>デスクトップがショートカットを割り当てませんでした。</translation>
    </message>
    <message>
        <source>The desktop keeps ending the shortcut session.</source>
        <translation>デスクトップがショートカットのセッションを繰り返し終了させています。</translation>
    </message>
</context>
<context>
    <name>Platform::WaylandClipboard</name>
    <message>
        <source>Another application put something new on the clipboard while its text was converted; that was left as it is.</source>
        <translation>クリップボードのテキストを変換している間に、別のアプリケーションがクリップボードに新しい内容を入れました。その内容はそのままにしてあります。</translation>
    </message>
    <message>
        <source>The clipboard could not be read: %1</source>
        <translation>クリップボードを読み込めませんでした：%1</translation>
    </message>
    <message>
        <source>The clipboard could not be written: %1</source>
        <translation>クリップボードに書き込めませんでした：%1</translation>
    </message>
</context>
<context>
    <name>Platform::X11GlobalHotkeys</name>
    <message>
        <source>The key combination is already taken by another program.</source>
        <translation>このキーの組み合わせは、すでに他のプログラムが使用しています。</translation>
    </message>
    <message>
        <source>The X server refused the key combination (X error %1).</source>
        <translation>X サーバーがこのキーの組み合わせを拒否しました（X エラー %1）。</translation>
    </message>
    <message>
        <source>The keyboard mapping could not be read from the X server.</source>
        <translation>X サーバーからキーボードの割り当てを読み込めませんでした。</translation>
    </message>
    <message>
        <source>The keyboard has no key for this hot key.</source>
        <translation>キーボードにこのホットキーのキーがありません。</translation>
    </message>
    <message>
        <source>The key combination is already in use in this program.</source>
        <translation>このキーの組み合わせは、このプログラムですでに使用しています。</translation>
    </message>
</context>
<context>
    <name>Preferences::PrefsClass</name>
    <message>
        <source>the configuration folder is unknown (HOME is not set)</source>
        <translation>設定フォルダが不明です（HOME が設定されていません）</translation>
    </message>
    <message>
        <source>The preferences have no file yet (they were never loaded).</source>
        <translation>環境設定のファイルがまだ決まっていません（一度も読み込まれていません）。</translation>
    </message>
    <message>
        <source>writing failed, the disk may be full (%1)</source>
        <translation>書き込みに失敗しました。ディスクがいっぱいの可能性があります（%1）</translation>
    </message>
    <message>
        <source>unexpected error</source>
        <translation>予期しないエラー</translation>
    </message>
</context>
<context>
    <name>WindowSetting</name>
    <message>
        <source>The preference store is not set up.</source>
        <translation>環境設定の保存先が準備されていません。</translation>
    </message>
</context>
<context>
    <name>LocalizedRename</name>
    <message>
        <source>kTitle</source>
        <translation>Tovalin Dove - ファイル名の合成</translation>
    </message>
    <message>
        <source>kLooking</source>
        <translation>NFC でない名前を探しています…</translation>
    </message>
    <message>
        <source>kToRenameSummary</source>
        <translation>NFC に合成する名前: %1。変更の前後で見た目は同じなので、変わるコードポイントを示します。「名前の変更」は、ここに示した名前だけを変更します。</translation>
    </message>
    <message>
        <source>kNothingToRename</source>
        <translation>変更するものはありません。変更できる名前はすべて NFC になっています。</translation>
    </message>
    <message>
        <source>kStopped</source>
        <translation>検索を中止しました。何も変更していません。</translation>
    </message>
    <message>
        <source>kRenaming</source>
        <translation>名前を変更しています…</translation>
    </message>
    <message>
        <source>kOutcome</source>
        <translation>変更: %1。スキップ: %2。失敗: %3。</translation>
    </message>
    <message>
        <source>kInFolder</source>
        <translation>フォルダ: %1</translation>
    </message>
    <message>
        <source>kHeadingToRename</source>
        <translation>変更する名前 (%1):</translation>
    </message>
    <message>
        <source>kHeadingCannotRename</source>
        <translation>変更できない名前 (%1):</translation>
    </message>
    <message>
        <source>kHeadingRenamed</source>
        <translation>変更した名前 (%1):</translation>
    </message>
    <message>
        <source>kHeadingSkipped</source>
        <translation>スキップした名前 (%1):</translation>
    </message>
    <message>
        <source>kHeadingFailed</source>
        <translation>変更に失敗した名前 (%1):</translation>
    </message>
    <message>
        <source>kRename</source>
        <translation>名前の変更</translation>
    </message>
    <message>
        <source>kClose</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>kNoPathGiven</source>
        <translation>--compose-names には、名前を合成するファイルかフォルダを指定してください</translation>
    </message>
</context>
</TS>
