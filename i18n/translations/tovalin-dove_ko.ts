<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>Hotkey</name>
    <message>
        <source>This key cannot be used as a hot key.</source>
        <translation>이 키는 단축키로 사용할 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>Localized</name>
    <message>
        <source>kUndo_Last_Conversion</source>
        <translation>마지막 변환 취소</translation>
    </message>
    <message>
        <source>kFound_in_clipboard_text</source>
        <translation>Tovalin 경고
클립보드 텍스트에 다음 문자가 들어 있습니다.</translation>
    </message>
    <message>
        <source>kExp_Combining_Character</source>
        <translation>• 결합 문자</translation>
    </message>
    <message>
        <source>kExp_Emoji_Modifier</source>
        <translation>• 이모지 피부색 수정자</translation>
    </message>
    <message>
        <source>kSave</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>kCancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>kWarning_Combining_Characters</source>
        <translation>결합 문자가 남아 있으면 경고</translation>
    </message>
    <message>
        <source>kTovalin_Dove_Preferences</source>
        <translation>Tovalin Dove - 환경설정</translation>
    </message>
    <message>
        <source>kWarning_Emoji_Modifiers</source>
        <translation>이모지 피부색 수정자가 있으면 경고</translation>
    </message>
    <message>
        <source>kStart_at_login</source>
        <translation>로그인할 때 시작</translation>
    </message>
    <message>
        <source>kTip_command</source>
        <translation>Super&#xa0;키</translation>
    </message>
    <message>
        <source>kTip_option</source>
        <translation>Alt 키</translation>
    </message>
    <message>
        <source>kTip_control</source>
        <translation>Ctrl 키</translation>
    </message>
    <message>
        <source>kTip_shift</source>
        <translation>Shift 키</translation>
    </message>
    <message>
        <source>kConvert_Now</source>
        <translation>지금 클립보드 변환</translation>
    </message>
    <message>
        <source>kNotify_After_Conversion</source>
        <translation>변환할 때마다 알림</translation>
    </message>
    <message>
        <source>kNote_Missing_Setting</source>
        <translation>환경설정 파일에 올바른 %1 설정이 없어 기본값을 표시합니다. 저장하면 이 설정이 기록되고 단축키가 등록됩니다.</translation>
    </message>
    <message>
        <source>kSet_By_KDE</source>
        <translation>KDE 시스템 설정에서 정한 키: %1 — 시스템 설정 &gt; 단축키에서 바꿀 수 있습니다</translation>
    </message>
    <message>
        <source>kSet_By_Desktop</source>
        <translation>데스크톱에서 정한 키: %1 — 데스크톱의 키보드 단축키 설정에서 바꿀 수 있습니다</translation>
    </message>
    <message>
        <source>kCaution_No_Modifier</source>
        <translation>보조 키가 없으면 %1 키 하나가 단축키가 되어 모든 프로그램에서 이 키를 쓸 수 없게 됩니다.</translation>
    </message>
    <message>
        <source>kClipboard_Unreadable</source>
        <translation>클립보드의 텍스트가 올바른 UTF-8이 아니어서 바꾸지 않고는 읽을 수 없습니다. 클립보드는 그대로입니다.</translation>
    </message>
    <message>
        <source>kClipboard_Timed_Out</source>
        <translation>클립보드를 가진 응용 프로그램이 %1초 안에 텍스트를 넘겨주지 않았습니다. 클립보드는 그대로입니다.</translation>
    </message>
    <message>
        <source>kWrite_Variation_Sequences</source>
        <translation>호환 한자를 이체자 시퀀스로 쓰기</translation>
    </message>
    <message>
        <source>kConverted_to_NFC</source>
        <translation>NFC로 변환했습니다</translation>
    </message>
    <message>
        <source>kClipboard_Left_Unchanged</source>
        <translation>클립보드는 바뀌지 않았습니다.</translation>
    </message>
    <message>
        <source>kFound_At</source>
        <translation>%1 (%2번째 문자)</translation>
    </message>
    <message>
        <source>kFound_More</source>
        <translation>… 외 %1개</translation>
    </message>
    <message>
        <source>kCaution_Choice</source>
        <translation>확인을 누르면 클립보드를 그대로 둡니다. 그래도 변환을 누르면 이 문자들을 포함한 변환된 텍스트를 씁니다.</translation>
    </message>
    <message>
        <source>kConvert_Anyway</source>
        <translation>그래도 변환</translation>
    </message>
    <message>
        <source>kHot_Key_Label</source>
        <translation>단축키:</translation>
    </message>
    <message>
        <source>kModifier_Caption</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>kNote_Not_Registered</source>
        <translation>단축키 %1을(를) 등록할 수 없습니다. 다른 프로그램이 사용하고 있을 수 있습니다. 다른 조합을 골라 저장하세요.</translation>
    </message>
    <message>
        <source>kCompose_Every_Copy</source>
        <translation>복사할 때마다 합성</translation>
    </message>
    <message>
        <source>kCompose_Every_Copy_Tip</source>
        <translation>일반 텍스트를 복사할 때마다 바로 NFC로 변환합니다. 서식 있는 텍스트, 이미지, 파일, 암호는 그대로 둡니다.</translation>
    </message>
    <message>
        <source>kCompose_Every_Copy_Unavailable</source>
        <translation>이 데스크톱에서는 쓸 수 없습니다: %1</translation>
    </message>
</context>
<context>
    <name>LocalizedAbout</name>
    <message>
        <source>kDescription</source>
        <translation>단축키를 누르면 보호된 문자는 그대로 두고 클립보드의 텍스트를 유니코드 NFC로 바꿉니다.</translation>
    </message>
    <message>
        <source>kManualLine</source>
        <translation>설명서: %1, 또는 터미널에서 %2.</translation>
    </message>
    <message>
        <source>kLicence</source>
        <translation>라이선스: GNU GPL 버전 3 이상</translation>
    </message>
    <message>
        <source>kWebPage</source>
        <translation>웹 페이지: %1</translation>
    </message>
</context>
<context>
    <name>LocalizedCommandLine</name>
    <message>
        <source>kUndoFailed</source>
        <translation>취소하지 못했습니다(%1). 클립보드는 그대로입니다.</translation>
    </message>
    <message>
        <source>kQuittingBeforeUndo</source>
        <translation>Tovalin Dove가 종료하는 중이라 아무것도 취소하지 않았습니다.</translation>
    </message>
    <message>
        <source>kChangedSinceConversion</source>
        <translation>마지막 변환 뒤에 클립보드가 바뀌어서 아무것도 취소하지 않았습니다.</translation>
    </message>
    <message>
        <source>kNothingToUndo</source>
        <translation>취소할 변환이 없습니다. 클립보드는 그대로입니다.</translation>
    </message>
    <message>
        <source>kNoText</source>
        <translation>클립보드에 텍스트가 없어 아무것도 변환하지 않았습니다.</translation>
    </message>
    <message>
        <source>kQuitting</source>
        <translation>Tovalin Dove가 종료되는 중이라 아무것도 변환하지 않았습니다.</translation>
    </message>
    <message>
        <source>kAlertOpen</source>
        <translation>주의 알림이 열려 있어 클립보드를 그대로 두었습니다(알림을 확인하세요).</translation>
    </message>
    <message>
        <source>kConversionFailed</source>
        <translation>변환에 실패했습니다(%1). 클립보드는 그대로 두었습니다.</translation>
    </message>
    <message>
        <source>kLeftForBoth</source>
        <translation>NFC로 바꿔도 결합 문자와 이모지 피부색 수정자가 남아 클립보드를 그대로 두었습니다(알림을 확인하세요).</translation>
    </message>
    <message>
        <source>kLeftForEmoji</source>
        <translation>NFC로 바꿔도 이모지 피부색 수정자가 남아 클립보드를 그대로 두었습니다(알림을 확인하세요).</translation>
    </message>
    <message>
        <source>kLeftForCombining</source>
        <translation>NFC로 바꿔도 결합 문자가 남아 클립보드를 그대로 두었습니다(알림을 확인하세요).</translation>
    </message>
    <message>
        <source>kNoSessionBus</source>
        <translation>Tovalin Dove가 실행되고 있지 않습니다(연결할 세션 버스가 없습니다).</translation>
    </message>
    <message>
        <source>kNotRunning</source>
        <translation>Tovalin Dove가 실행되고 있지 않습니다.</translation>
    </message>
    <message>
        <source>kCouldNotStart</source>
        <translation>Tovalin Dove를 시작하지 못했습니다: %1</translation>
    </message>
    <message>
        <source>kEndedAtOnce</source>
        <translation>Tovalin Dove를 시작하지 못했습니다. 시작하자마자 종료되었습니다. 이유를 보려면 터미널에서 &apos;%1&apos; 명령을 실행하세요.</translation>
    </message>
    <message>
        <source>kDidNotAppear</source>
        <translation>Tovalin Dove를 시작했지만 %1초 안에 세션 버스에 나타나지 않았습니다.</translation>
    </message>
    <message>
        <source>kNameHeldByOther</source>
        <translation>세션 버스에서 이름 %1을(를) 가진 프로그램%2이(가) Tovalin Dove처럼 응답하지 않습니다: %3</translation>
    </message>
    <message>
        <source>kClipboardTooLarge</source>
        <translation>클립보드의 텍스트가 %1 MiB보다 커서 Tovalin Dove가 변환할 수 있는 크기를 넘습니다. 클립보드는 그대로 두었습니다.</translation>
    </message>
    <message>
        <source>kEndedWithoutAnswer</source>
        <translation>Tovalin Dove가 응답하기 전에 끝났습니다(종료되었거나 디스플레이가 사라졌습니다).</translation>
    </message>
    <message>
        <source>kUnexpectedAnswer</source>
        <translation>%1에 대한 응답의 값이 %2(으)로, Tovalin Dove의 응답이 아닙니다.</translation>
    </message>
    <message>
        <source>kOwnerProcess</source>
        <translation>(프로세스 %1)</translation>
    </message>
    <message>
        <source>kUsage</source>
        <translation>사용법: tovalin-dove [--convert | --undo | --preferences | --background | --quit |
                      --help | --version]
       tovalin-dove --compose-names PATH...
옵션 없이 실행하면 Tovalin Dove를 시작합니다. Tovalin Dove는 백그라운드에서 단축키(따로
바꾸지 않았다면 Super+F14)를 기다리다가, 누르면 클립보드의 텍스트를 NFC로 변환합니다. NFC가
다른 문자로 바꿔 버리는 문자는 그대로 둡니다. 실행 중에 다시 시작하면 실행 중인 Tovalin Dove에서
환경설정을 엽니다.

  --convert      지금 클립보드를 변환하고 끝날 때까지 기다립니다. 전역 단축키를 쓸 수 없는
                 데스크톱(Wayland 등)에서는 데스크톱의 키보드 설정에서 이 명령을 단축키에
                 지정하세요. Tovalin Dove가 실행 중이 아니면 먼저 시작합니다.
  --undo         마지막 변환 전의 텍스트를 되돌립니다. 클립보드에 그 변환이 쓴 내용이
                 그대로 있을 때만 되돌립니다.
  --preferences  환경설정을 엽니다. Tovalin Dove가 실행 중이 아니면 먼저 시작합니다.
  --background   Tovalin Dove가 실행 중이 아니면 시작하고, 그 밖에는 아무것도 하지 않습니다.
  --quit         실행 중인 Tovalin Dove를 종료합니다.
  --help, -h     이 도움말을 표시합니다.
  --version      버전을 표시합니다.
  --compose-names PATH...
                 PATH...(폴더는 안의 내용까지) 중 NFC가 아닌 이름을 창에 보여 주고,
                 확인을 받아 NFC 이름으로 바꿉니다. 실행 중인 Tovalin Dove가 없어도 됩니다.

--convert의 종료 상태(0이 아니면 표준 오류에 한 줄 설명을 출력합니다):
  0  클립보드에 변환된 텍스트가 들어 있습니다
  1  Tovalin Dove를 시작하지 못했거나 응답이 없었습니다
  3  주의 알림을 표시했습니다. 클립보드는 그대로입니다
  4  클립보드의 텍스트를 읽지 못했습니다(UTF-8이 아니거나, 제때 전부 전달되지 않았거나,
     너무 큼)
  5  변환된 텍스트를 클립보드에 쓰지 못했습니다
  6  아무것도 변환하지 않았습니다. 클립보드에 텍스트가 없습니다
  7  변환에 실패했습니다. 클립보드는 그대로입니다
  8  변환이 끝나기 전에 Tovalin Dove가 종료되었습니다. 클립보드는 그대로입니다
  9  변환하는 동안 새 복사가 텍스트를 대신했습니다. 그 내용은 그대로 두었습니다
--undo의 종료 상태: 0 텍스트를 되돌렸습니다. 1 Tovalin Dove가 실행 중이 아니거나 응답이
없었습니다. 9 마지막 변환 뒤에 클립보드가 바뀌었습니다. 11 취소할 변환이 없습니다.
4, 5, 7, 8은 위와 같으며, 아무것도 취소하지 않았습니다.
상태 2는 명령줄이 잘못되었음을 뜻합니다.

파일과 단축키에 대해서는 tovalin-dove(1)을 참조하세요.
</translation>
    </message>
    <message>
        <source>kUnknownOption</source>
        <translation>알 수 없는 옵션 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>kOneOptionOnly</source>
        <translation>옵션은 하나만 줄 수 있습니다</translation>
    </message>
    <message>
        <source>kTryHelp</source>
        <translation>&apos;%1&apos; 명령으로 사용법을 볼 수 있습니다.</translation>
    </message>
    <message>
        <source>kNoGraphicalSession</source>
        <translation>그래픽 세션을 찾을 수 없습니다. DISPLAY도 WAYLAND_DISPLAY도 설정되어 있지 않습니다. Tovalin Dove는 데스크톱 세션 안에서 시작하세요.</translation>
    </message>
    <message>
        <source>kNoDisplayReached</source>
        <translation>그래픽 세션을 찾을 수 없습니다. 디스플레이 %1을(를) 열 수 없습니다. Tovalin Dove는 데스크톱 세션 안에서 시작하세요.</translation>
    </message>
</context>
<context>
    <name>LocalizedMenu</name>
    <message>
        <source>kFile</source>
        <translation>파일</translation>
    </message>
    <message>
        <source>kFileClose</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>kPreferences</source>
        <translation>환경설정...</translation>
    </message>
    <message>
        <source>kEdit</source>
        <translation>편집</translation>
    </message>
    <message>
        <source>kCut</source>
        <translation>잘라내기</translation>
    </message>
    <message>
        <source>kCopy</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>kPaste</source>
        <translation>붙여넣기</translation>
    </message>
    <message>
        <source>kDelete</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>kSelectAll</source>
        <translation>모두 선택</translation>
    </message>
    <message>
        <source>kWindow</source>
        <translation>창</translation>
    </message>
    <message>
        <source>kMinimize</source>
        <translation>최소화</translation>
    </message>
    <message>
        <source>kZoom</source>
        <translation>확대/축소</translation>
    </message>
    <message>
        <source>kBringAllToFront</source>
        <translation>모두 앞으로 가져오기</translation>
    </message>
    <message>
        <source>kHelp</source>
        <translation>도움말</translation>
    </message>
    <message>
        <source>kLang</source>
        <translation>ko</translation>
    </message>
    <message>
        <source>kQuit</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>kUndo</source>
        <translation>실행 취소(&amp;U)</translation>
    </message>
    <message>
        <source>kRedo</source>
        <translation>다시 실행</translation>
    </message>
    <message>
        <source>kManual</source>
        <translation>Tovalin Dove 설명서</translation>
    </message>
</context>
<context>
    <name>LocalizedMessage</name>
    <message>
        <source>kHotkeyUnavailable</source>
        <translation>%1 단축키를 사용할 수 없습니다.
%2
환경설정에서 다른 조합을 선택하세요.</translation>
    </message>
    <message>
        <source>kNoHotkeyService</source>
        <translation>이 데스크톱에는 전역 단축키를 등록할 방법이 없습니다.</translation>
    </message>
    <message>
        <source>kMissingSetting</source>
        <translation>환경설정 파일 %1에 올바른 %2 설정이 없어서 단축키를 등록하지 않았습니다.

환경설정을 열어 설정을 확인하고 저장하세요. 또는 Tovalin Dove를 종료한 뒤 Super&#xa0;키를 누른 채로 다시 시작하세요. 환경설정 파일이 삭제되고 기본 설정으로 돌아갑니다.</translation>
    </message>
    <message>
        <source>kPreferenceFolderUnavailable</source>
        <translation>환경설정 파일의 폴더를 만들 수 없습니다: %1 (%2)
당분간 기본 설정을 사용합니다.</translation>
    </message>
    <message>
        <source>kPreferenceFileUnreadable</source>
        <translation>환경설정 파일을 읽을 수 없습니다: %1 (%2)
당분간 기본 설정을 사용합니다.</translation>
    </message>
    <message>
        <source>kSaveFailed</source>
        <translation>새 설정을 환경설정 파일에 저장하지 못했습니다: %1
%2
새 설정은 Tovalin Dove를 종료할 때까지 적용됩니다.</translation>
    </message>
    <message>
        <source>kWaylandShortcutHint</source>
        <translation>%1 그래서 Tovalin Dove는 자신의 창이나 다른 X11 창이 활성화되어 있을 때만 단축키를 인식합니다.

%2

이 메시지는 한 번만 표시됩니다.</translation>
    </message>
    <message>
        <source>kWaylandShortcutHintLine</source>
        <translation>이 Wayland 데스크톱에서는 데스크톱의 키보드 설정에서 %1 명령을 키에 지정하면 어디서든 변환할 수 있습니다.</translation>
    </message>
    <message>
        <source>kAutostartFolderUncreatable</source>
        <translation>폴더를 만들 수 없습니다: %1</translation>
    </message>
    <message>
        <source>kAutostartUnwritable</source>
        <translation>파일을 쓸 수 없습니다: %1 (%2)</translation>
    </message>
    <message>
        <source>kAutostartUnremovable</source>
        <translation>파일을 삭제할 수 없습니다: %1 (%2)</translation>
    </message>
    <message>
        <source>kOpenPreferences</source>
        <translation>환경설정 열기</translation>
    </message>
    <message>
        <source>kWaylandNoShortcuts</source>
        <translation>이 Wayland 데스크톱은 전역 단축키를 제공하지 않습니다.</translation>
    </message>
    <message>
        <source>kShortcutAdviceGeneric</source>
        <translation>어디서든 클립보드를 변환하려면 데스크톱의 키보드 설정에서 다음 명령을 실행하는 사용자 지정 단축키를 %1 키로 추가하세요.

%2</translation>
    </message>
    <message>
        <source>kShortcutAdviceKde</source>
        <translation>어디서든 클립보드를 변환하려면 시스템 설정의 &quot;단축키&quot;에서 &quot;새로 추가&quot;, &quot;명령 또는 스크립트&quot;를 선택하고 다음 명령을 입력한 뒤 %1 키를 지정하세요.

%2</translation>
    </message>
    <message>
        <source>kShortcutAdviceGnome</source>
        <translation>어디서든 클립보드를 변환하려면 &quot;설정&quot;의 &quot;키보드&quot;에서 &quot;단축키 보기 및 사용자 지정&quot;, &quot;사용자 지정 단축키&quot;를 열고 다음 명령과 %1 키로 단축키를 추가하세요.

%2</translation>
    </message>
    <message>
        <source>kShortcutAdviceSway</source>
        <translation>어디서든 %1 키로 클립보드를 변환하려면 sway 설정 파일(%3)에 다음 줄을 추가하고 설정을 다시 읽으세요(%4).

%2</translation>
    </message>
    <message>
        <source>kShortcutAdviceSwayBound</source>
        <translation>이제 %1 키로 어디서든 클립보드를 변환할 수 있습니다. Tovalin Dove가 실행 중인 sway에 이 키를 지정했습니다. sway를 다시 시작한 뒤에도 유지하려면 sway 설정 파일(%3)에 다음 줄을 추가하세요.

%2</translation>
    </message>
    <message>
        <source>kGnomeShortcutOffer</source>
        <translation>%1 그래서 Tovalin Dove는 자신의 창이나 다른 X11 창이 활성화되어 있을 때만 단축키를 인식합니다.

GNOME 키보드 설정에 사용자 지정 단축키를 대신 추가할 수 있습니다. 추가하면 %2 키로 어디서든 다음 명령이 실행됩니다.

%3

언제든지 &quot;설정&quot;의 &quot;키보드&quot;, &quot;단축키 보기 및 사용자 지정&quot;, &quot;사용자 지정 단축키&quot;(&quot;%4&quot;)에서 바꾸거나 지울 수 있습니다.</translation>
    </message>
    <message>
        <source>kAddShortcut</source>
        <translation>단축키 추가(&amp;A)</translation>
    </message>
    <message>
        <source>kNotNow</source>
        <translation>나중에(&amp;N)</translation>
    </message>
    <message>
        <source>kGnomeShortcutAdded</source>
        <translation>이제 %1 키로 어디서든 클립보드를 변환합니다.</translation>
    </message>
    <message>
        <source>kGnomeShortcutFailed</source>
        <translation>단축키를 추가하지 못했습니다: %1</translation>
    </message>
    <message>
        <source>kDesktopHoldsGnome</source>
        <translation>GNOME은 %1 키로 클립보드를 변환합니다(사용자 지정 단축키 &quot;%2&quot;).</translation>
    </message>
    <message>
        <source>kDesktopHoldsSway</source>
        <translation>sway는 %1 키로 클립보드를 변환합니다: %2</translation>
    </message>
    <message>
        <source>kDesktopRefused</source>
        <translation>데스크톱이 %1 키를 받아들이지 않아서(%2), 이 키는 X11 창이 활성화되어 있을 때만 변환합니다.</translation>
    </message>
    <message>
        <source>kCopyToClipboard</source>
        <translation>클립보드에 복사(&amp;C)</translation>
    </message>
    <message>
        <source>kSettingNotSaved</source>
        <translation>설정을 환경설정 파일에 저장하지 못했습니다: %1
%2
이 설정은 Tovalin Dove를 종료할 때까지 적용됩니다.</translation>
    </message>
    <message>
        <source>kReadManual</source>
        <translation>이 데스크톱에는 매뉴얼 페이지를 볼 수 있는 뷰어가 설정되어 있지 않습니다. 터미널에서 다음 명령으로 읽으세요: %1</translation>
    </message>
</context>
<context>
    <name>LocalizedNotice</name>
    <message>
        <source>kNothingToUndo</source>
        <translation>취소할 변환이 없습니다</translation>
    </message>
    <message>
        <source>kUndone</source>
        <translation>변환을 취소했습니다: 텍스트가 원래대로 돌아왔습니다</translation>
    </message>
    <message>
        <source>kNoText</source>
        <translation>변환할 것이 없습니다: 클립보드에 텍스트가 없습니다</translation>
    </message>
    <message>
        <source>kUnchanged</source>
        <translation>이미 NFC입니다: 바뀐 것이 없습니다</translation>
    </message>
    <message>
        <source>kComposedOne</source>
        <translation>문자 1개를 합성했습니다</translation>
    </message>
    <message>
        <source>kComposedMany</source>
        <translation>문자 %1개를 합성했습니다</translation>
    </message>
    <message>
        <source>kNormalized</source>
        <translation>결합 기호를 표준 순서로 정렬했습니다</translation>
    </message>
    <message>
        <source>kProtectedOne</source>
        <translation>보호된 문자 1개를 그대로 두었습니다</translation>
    </message>
    <message>
        <source>kProtectedMany</source>
        <translation>보호된 문자 %1개를 그대로 두었습니다</translation>
    </message>
    <message>
        <source>kTrayToolTip</source>
        <translation>Tovalin Dove: %1 키로 클립보드 변환</translation>
    </message>
    <message>
        <source>kTrayToolTipNoHotkey</source>
        <translation>Tovalin Dove: %1 단축키를 사용할 수 없습니다</translation>
    </message>
    <message>
        <source>kFirstRunSummary</source>
        <translation>Tovalin Dove가 실행 중입니다</translation>
    </message>
    <message>
        <source>kFirstRunKeyWorks</source>
        <translation>텍스트를 복사한 뒤 %1 키를 누르면 NFC로 변환됩니다.</translation>
    </message>
    <message>
        <source>kFirstRunKeyOnlyInX11Windows</source>
        <translation>이 데스크톱에는 아직 %1 단축키가 없어서, 이 키로 복사한 텍스트를 NFC로 변환하는 것은 X11 창이 활성화되어 있을 때뿐입니다. %2 명령은 어디서든 변환합니다.</translation>
    </message>
    <message>
        <source>kFirstRunKeyUnavailable</source>
        <translation>단축키 %1은(는) 이 데스크톱에서 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>kFirstRunPreferencesTray</source>
        <translation>단축키와 경고는 트레이 아이콘 메뉴의 환경설정에서 바꿀 수 있습니다. 키보드에 %1 키가 없으면 그곳에서 다른 키를 고르세요.</translation>
    </message>
    <message>
        <source>kFirstRunPreferencesNoTray</source>
        <translation>단축키와 경고는 환경설정에서 바꿀 수 있습니다. Tovalin Dove를 다시 시작하거나 %2 명령을 실행하세요. 키보드에 %1 키가 없으면 그곳에서 다른 키를 고르세요.</translation>
    </message>
    <message>
        <source>kNoTrayHint</source>
        <translation>이 데스크톱에는 트레이 아이콘이 표시되지 않아 Tovalin Dove의 아이콘이 없습니다.

환경설정을 열려면 응용 프로그램 목록에서 Tovalin Dove를 다시 시작하거나 %1 명령을 실행하세요.

이 메시지는 한 번만 표시됩니다.</translation>
    </message>
    <message>
        <source>kCopyLeftForBoth</source>
        <translation>복사한 내용을 그대로 두었습니다: 결합 문자와 이모지 피부색 수정자가 남습니다</translation>
    </message>
    <message>
        <source>kCopyLeftForEmoji</source>
        <translation>복사한 내용을 그대로 두었습니다: 이모지 피부색 수정자가 남습니다</translation>
    </message>
    <message>
        <source>kCopyLeftForCombining</source>
        <translation>복사한 내용을 그대로 두었습니다: 결합 문자가 남습니다</translation>
    </message>
</context>
<context>
    <name>LocalizedTools</name>
    <message>
        <source>kUnknownOption</source>
        <translation>알 수 없는 옵션 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>kOptionNeeds</source>
        <translation>%1에는 %2을(를) 지정해야 합니다</translation>
    </message>
    <message>
        <source>kAFormName</source>
        <translation>정규화 형식 이름</translation>
    </message>
    <message>
        <source>kANumber</source>
        <translation>숫자</translation>
    </message>
    <message>
        <source>kUnknownForm</source>
        <translation>알 수 없는 정규화 형식 &apos;%1&apos;: %2 중 하나를 지정하세요</translation>
    </message>
    <message>
        <source>kSvsWithForm</source>
        <translation>--cjk-svs는 보호된 NFC에서만 쓸 수 있으며 --form과 함께 쓸 수 없습니다</translation>
    </message>
    <message>
        <source>kTryHelp</source>
        <translation>&apos;%1 --help&apos;로 사용법을 볼 수 있습니다.</translation>
    </message>
    <message>
        <source>kCannotWriteOutput</source>
        <translation>출력을 쓸 수 없습니다: %1</translation>
    </message>
    <message>
        <source>kMaxFindingsNumber</source>
        <translation>--max-findings에는 &apos;%1&apos;이(가) 아니라 숫자를 지정해야 합니다</translation>
    </message>
    <message>
        <source>kMaxFindingsWithoutCheck</source>
        <translation>--max-findings는 --check와 함께만 쓸 수 있습니다</translation>
    </message>
    <message>
        <source>kInPlaceWithCheck</source>
        <translation>--in-place와 --check는 함께 쓸 수 없습니다</translation>
    </message>
    <message>
        <source>kInPlaceNoFiles</source>
        <translation>--in-place에는 변환할 파일을 지정해야 합니다</translation>
    </message>
    <message>
        <source>kInPlaceStandardInput</source>
        <translation>--in-place는 파일을 변환하며 표준 입력(-)은 변환할 수 없습니다</translation>
    </message>
    <message>
        <source>kStandardInput</source>
        <translation>표준 입력</translation>
    </message>
    <message>
        <source>kNothingWritten</source>
        <translation>. 아무것도 쓰지 않았습니다</translation>
    </message>
    <message>
        <source>kOutputIncomplete</source>
        <translation>. 출력이 불완전합니다</translation>
    </message>
    <message>
        <source>kChangedWhileRead</source>
        <translation>%1이(가) 읽는 동안 파일이 바뀌었습니다</translation>
    </message>
    <message>
        <source>kCannotWriteReport</source>
        <translation>보고를 쓸 수 없습니다: %1</translation>
    </message>
    <message>
        <source>kNotUtf8At</source>
        <translation>바이트 위치 %1이(가) 올바른 UTF-8이 아닙니다</translation>
    </message>
    <message>
        <source>kEndsInsideCharacter</source>
        <translation>%1(텍스트가 문자 중간에서 끝납니다)</translation>
    </message>
    <message>
        <source>kIsDirectory</source>
        <translation>폴더입니다</translation>
    </message>
    <message>
        <source>kNoTemporaryFile</source>
        <translation>%1에 임시 파일을 만들 수 없습니다: %2</translation>
    </message>
    <message>
        <source>kCannotWriteTemporary</source>
        <translation>%1의 임시 파일에 쓸 수 없습니다: %2</translation>
    </message>
    <message>
        <source>kNoBoundary</source>
        <translation>바이트 위치 %2부터 %1바이트가 넘도록 정규화 경계가 없습니다(이렇게 긴 결합 문자열은 받지 않습니다)</translation>
    </message>
    <message>
        <source>kSymlinkRefused</source>
        <translation>심볼릭 링크이므로 그대로 두었습니다(링크가 가리키는 파일을 지정하세요)</translation>
    </message>
    <message>
        <source>kNotRegularFile</source>
        <translation>일반 파일이 아니므로 그대로 두었습니다</translation>
    </message>
    <message>
        <source>kCannotBeWritten</source>
        <translation>쓸 수 없어(%1) 그대로 두었습니다</translation>
    </message>
    <message>
        <source>kChangedWhileConverted</source>
        <translation>변환하는 동안 바뀌어 그대로 두었습니다</translation>
    </message>
    <message>
        <source>kStepFailed</source>
        <translation>%1: %2. 파일은 원래대로입니다</translation>
    </message>
    <message>
        <source>kCannotMakeBeside</source>
        <translation>같은 폴더에 파일을 만들 수 없습니다</translation>
    </message>
    <message>
        <source>kCannotKeepOwner</source>
        <translation>소유자를 유지할 수 없습니다</translation>
    </message>
    <message>
        <source>kCannotKeepMode</source>
        <translation>권한을 유지할 수 없습니다</translation>
    </message>
    <message>
        <source>kCannotWriteConverted</source>
        <translation>변환한 텍스트를 쓸 수 없습니다</translation>
    </message>
    <message>
        <source>kCannotPutInPlace</source>
        <translation>변환한 텍스트를 제자리에 놓을 수 없습니다</translation>
    </message>
    <message>
        <source>kNoPath</source>
        <translation>경로를 지정하지 않았습니다</translation>
    </message>
    <message>
        <source>kCannotWriteOutputNow</source>
        <translation>출력을 쓸 수 없습니다</translation>
    </message>
    <message>
        <source>kNameNotUtf8</source>
        <translation>올바른 UTF-8이 아니므로 그대로 두었습니다</translation>
    </message>
    <message>
        <source>kCannotOpenFolder</source>
        <translation>폴더를 열 수 없습니다: %1</translation>
    </message>
    <message>
        <source>kCannotOpenParent</source>
        <translation>들어 있는 폴더를 열 수 없습니다: %1</translation>
    </message>
    <message>
        <source>kCannotReadFolder</source>
        <translation>폴더를 읽을 수 없습니다: %1</translation>
    </message>
    <message>
        <source>kCannotReadWholeFolder</source>
        <translation>폴더를 끝까지 읽을 수 없습니다: %1</translation>
    </message>
    <message>
        <source>kTooDeep</source>
        <translation>폴더가 %1단계보다 깊어 안의 내용은 그대로 두었습니다</translation>
    </message>
    <message>
        <source>kWouldBecome</source>
        <translation>&apos;%1&apos;(으)로 바뀔 것이지만(%2)</translation>
    </message>
    <message>
        <source>kSharedTarget</source>
        <translation>%1, 이 폴더의 다른 이름도 같아지므로 둘 다 그대로 두었습니다</translation>
    </message>
    <message>
        <source>kNotAFileName</source>
        <translation>%1, 그것은 파일 이름이 될 수 없으므로 그대로 두었습니다</translation>
    </message>
    <message>
        <source>kAlreadyExists</source>
        <translation>%1, 그 이름이 이미 있으므로 그대로 두었습니다</translation>
    </message>
    <message>
        <source>kExistsAsSameFile</source>
        <translation>%1, 그 이름이 같은 파일로 이미 있으므로(두 번째 이름이거나 두 이름을 구별하지 않는 파일 시스템) 그대로 두었습니다</translation>
    </message>
    <message>
        <source>kReplacedMeanwhile</source>
        <translation>%1, 그 사이에 다른 프로그램이 바꾸어 새 파일은 그대로 두었습니다</translation>
    </message>
    <message>
        <source>kCannotRename</source>
        <translation>이름을 바꿀 수 없습니다: %1</translation>
    </message>
    <message>
        <source>kSummaryApplied</source>
        <translation>이름 %2개 중 %1개를 바꾸었고 %3개를 건너뛰었으며 %4개가 실패했습니다.</translation>
    </message>
    <message>
        <source>kSummaryDryRun</source>
        <translation>시험 실행: 이름 %2개 중 %1개를 바꾸고 %3개를 건너뛰며 %4개가 실패할 것입니다. 아무것도 바꾸지 않았습니다(--apply로 바꿉니다).</translation>
    </message>
    <message>
        <source>kFolderNotWalked</source>
        <translation>지정한 폴더 안의 이름은 보지 않았습니다. -r(--recursive)을 붙이면 안의 이름도 바꿉니다</translation>
    </message>
    <message>
        <source>kProgressApplied</source>
        <translation>항목 %1개, %2개 바꿈, %3개 건너뜀, %4개 실패</translation>
    </message>
    <message>
        <source>kProgressDryRun</source>
        <translation>항목 %1개, %2개 바꿀 예정, %3개 건너뜀, %4개 실패</translation>
    </message>
    <message>
        <source>kListSeparator</source>
        <translation>, </translation>
    </message>
    <message>
        <source>kLastListSeparator</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>Platform::PortalGlobalShortcuts</name>
    <message>
        <source>There is no session bus on which to reach the desktop portal.</source>
        <translation>데스크톱 포털에 연결할 세션 버스가 없습니다.</translation>
    </message>
</context>
<context>
    <name>Platform::PortalShortcutSession</name>
    <message>
        <source>Convert the clipboard to NFC</source>
        <translation>클립보드를 NFC로 변환</translation>
    </message>
    <message>
        <source>Tovalin Dove could not listen to the desktop portal.</source>
        <translation>데스크톱 포털의 응답을 받을 수 없습니다.</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1초</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1초</translation>
    </message>
    <message>
        <source>The desktop portal did not answer within %1.</source>
        <translation>데스크톱 포털이 %1 안에 응답하지 않았습니다.</translation>
    </message>
    <message>
        <source>The desktop portal is not running.</source>
        <translation>데스크톱 포털이 실행되고 있지 않습니다.</translation>
    </message>
    <message>
        <source>The desktop portal offers no global shortcuts.</source>
        <translation>데스크톱 포털이 전역 단축키를 지원하지 않습니다.</translation>
    </message>
    <message>
        <source>The desktop portal refused the request: %1</source>
        <translation>데스크톱 포털이 요청을 거부했습니다: %1</translation>
    </message>
    <message>
        <source>The shortcut was declined in the desktop&apos;s dialog.</source>
        <translation>데스크톱의 대화상자에서 단축키가 거부되었습니다.</translation>
    </message>
    <message>
        <source>The desktop portal ended the request without binding the shortcut.</source>
        <translation>데스크톱 포털이 단축키를 지정하지 않고 요청을 끝냈습니다.</translation>
    </message>
    <message>
        <source>The desktop portal created no shortcut session.</source>
        <translation>데스크톱 포털이 단축키 세션을 만들지 않았습니다.</translation>
    </message>
    <message>
        <source>The desktop did not bind the shortcut.</source>
        <translation>데스크톱이 단축키를 지정하지 않았습니다.</translation>
    </message>
    <message>
        <source>The desktop keeps ending the shortcut session.</source>
        <translation>데스크톱이 단축키 세션을 계속 종료합니다.</translation>
    </message>
</context>
<context>
    <name>Platform::WaylandClipboard</name>
    <message>
        <source>Another application put something new on the clipboard while its text was converted; that was left as it is.</source>
        <translation>클립보드의 텍스트를 변환하는 동안 다른 애플리케이션이 클립보드에 새 내용을 넣었습니다. 그 내용은 그대로 두었습니다.</translation>
    </message>
    <message>
        <source>The clipboard could not be read: %1</source>
        <translation>클립보드를 읽지 못했습니다: %1</translation>
    </message>
    <message>
        <source>The clipboard could not be written: %1</source>
        <translation>클립보드에 쓰지 못했습니다: %1</translation>
    </message>
</context>
<context>
    <name>Platform::X11GlobalHotkeys</name>
    <message>
        <source>The key combination is already taken by another program.</source>
        <translation>이 키 조합은 이미 다른 프로그램이 사용하고 있습니다.</translation>
    </message>
    <message>
        <source>The X server refused the key combination (X error %1).</source>
        <translation>X 서버가 이 키 조합을 거부했습니다(X 오류 %1).</translation>
    </message>
    <message>
        <source>The keyboard mapping could not be read from the X server.</source>
        <translation>X 서버에서 키보드 배치를 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>The keyboard has no key for this hot key.</source>
        <translation>키보드에 이 단축키의 키가 없습니다.</translation>
    </message>
    <message>
        <source>The key combination is already in use in this program.</source>
        <translation>이 키 조합은 이 프로그램에서 이미 사용하고 있습니다.</translation>
    </message>
</context>
<context>
    <name>Preferences::PrefsClass</name>
    <message>
        <source>the configuration folder is unknown (HOME is not set)</source>
        <translation>설정 폴더를 알 수 없습니다(HOME이 설정되지 않음)</translation>
    </message>
    <message>
        <source>The preferences have no file yet (they were never loaded).</source>
        <translation>환경설정 파일이 아직 정해지지 않았습니다(한 번도 읽지 않음).</translation>
    </message>
    <message>
        <source>writing failed, the disk may be full (%1)</source>
        <translation>쓰기에 실패했습니다. 디스크가 가득 찼을 수 있습니다(%1)</translation>
    </message>
    <message>
        <source>unexpected error</source>
        <translation>예기치 않은 오류</translation>
    </message>
</context>
<context>
    <name>WindowSetting</name>
    <message>
        <source>The preference store is not set up.</source>
        <translation>환경설정 저장소가 준비되지 않았습니다.</translation>
    </message>
</context>
<context>
    <name>LocalizedRename</name>
    <message>
        <source>kTitle</source>
        <translation>Tovalin Dove - 파일 이름 합성</translation>
    </message>
    <message>
        <source>kLooking</source>
        <translation>NFC가 아닌 이름을 찾는 중…</translation>
    </message>
    <message>
        <source>kToRenameSummary</source>
        <translation>NFC로 합성할 이름: %1. 바꾸기 전과 후가 똑같아 보이므로 바뀌는 코드 포인트를 보여 줍니다. [이름 바꾸기]는 여기 나온 이름만 바꿉니다.</translation>
    </message>
    <message>
        <source>kNothingToRename</source>
        <translation>바꿀 것이 없습니다. 바꿀 수 있는 이름은 모두 이미 NFC입니다.</translation>
    </message>
    <message>
        <source>kStopped</source>
        <translation>검색을 멈췄습니다. 아무것도 바꾸지 않았습니다.</translation>
    </message>
    <message>
        <source>kRenaming</source>
        <translation>이름을 바꾸는 중…</translation>
    </message>
    <message>
        <source>kOutcome</source>
        <translation>바꿈: %1. 건너뜀: %2. 실패: %3.</translation>
    </message>
    <message>
        <source>kInFolder</source>
        <translation>폴더: %1</translation>
    </message>
    <message>
        <source>kHeadingToRename</source>
        <translation>바꿀 이름 (%1):</translation>
    </message>
    <message>
        <source>kHeadingCannotRename</source>
        <translation>바꿀 수 없는 이름 (%1):</translation>
    </message>
    <message>
        <source>kHeadingRenamed</source>
        <translation>바꾼 이름 (%1):</translation>
    </message>
    <message>
        <source>kHeadingSkipped</source>
        <translation>건너뛴 이름 (%1):</translation>
    </message>
    <message>
        <source>kHeadingFailed</source>
        <translation>바꾸지 못한 이름 (%1):</translation>
    </message>
    <message>
        <source>kRename</source>
        <translation>이름 바꾸기</translation>
    </message>
    <message>
        <source>kClose</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>kNoPathGiven</source>
        <translation>--compose-names에는 이름을 합성할 파일이나 폴더를 지정하세요</translation>
    </message>
</context>
</TS>
