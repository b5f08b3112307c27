<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>AccessibleNames</name>
    <message>
        <source>顔</source>
        <translation>Face</translation>
    </message>
    <message>
        <source>クリスマス福笑い</source>
        <translation>Christmas Fukuwarai</translation>
    </message>
    <message>
        <source>ソリ</source>
        <translation>Sleigh</translation>
    </message>
    <message>
        <source>水しぶき</source>
        <translation>Splash</translation>
    </message>
    <message>
        <source>ツリー</source>
        <translation>Tree</translation>
    </message>
    <message>
        <source>結果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>顔の名前</source>
        <translation>Face name</translation>
    </message>
    <message>
        <source>星</source>
        <translation>Star</translation>
    </message>
</context>
<context>
    <name>AddFaceAccessibility</name>
    <message>
        <source>顔の名前</source>
        <translation>Face name</translation>
    </message>
</context>
<context>
    <name>AddFaceTexts</name>
    <message>
        <source>顔の追加</source>
        <translation>Add a Face</translation>
    </message>
    <message>
        <source>▼をクリックして追加する顔を選んでください。</source>
        <translation>Click ▼ and choose the face to add.</translation>
    </message>
    <message>
        <source>新規に登録する場合は、登録する顔の名前を入力してから「新規」ボタンを押して下さい。</source>
        <translation>To register a new face, type its name and press &quot;New&quot;.</translation>
    </message>
    <message>
        <source>「検索」ボタンを押すとファイルを探せます。「参照」ボタンを押すと入力したファイル名の画像が出ます。</source>
        <translation>&quot;Browse&quot; finds a file. &quot;View&quot; shows the picture of the file name typed.</translation>
    </message>
    <message>
        <source>それぞれのファイル名を入力して「ＯＫ」ボタンを押して下さい。</source>
        <translation>Enter each file name and press &quot;OK&quot;.</translation>
    </message>
    <message>
        <source>各部分のファイル名を変更した場合はその内容で保存されます。</source>
        <translation>If you change a part&apos;s file name, the face is saved with it.</translation>
    </message>
    <message>
        <source>新規</source>
        <translation>New</translation>
    </message>
    <message>
        <source>ＯＫ</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>検索</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>参照</source>
        <translation>View</translation>
    </message>
    <message>
        <source>ファイル名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>普通の顔</source>
        <translation>Face</translation>
    </message>
    <message>
        <source>のっぺらぼうの顔</source>
        <translation>Blank face</translation>
    </message>
    <message>
        <source>これ以上は追加できません。</source>
        <translation>No more faces can be added.</translation>
    </message>
    <message>
        <source>その名前は登録済みです。別の名前を入力して下さい。</source>
        <translation>That name is already registered. Please enter another name.</translation>
    </message>
    <message>
        <source>選択された顔の全体または部分のファイルが見つかりません。別の顔を選択して下さい。</source>
        <translation>A file of the chosen face or of one of its parts cannot be found. Please choose another face.</translation>
    </message>
    <message>
        <source>顔の名前が入力されていません！</source>
        <translation>No face name has been entered!</translation>
    </message>
    <message>
        <source>顔の名前を入力して下さい。</source>
        <translation>Please enter a name for the face.</translation>
    </message>
    <message>
        <source>全てのファイル名が入力されていません！</source>
        <translation>Not every file name has been entered!</translation>
    </message>
    <message>
        <source>画像のサイズが大きすぎます。別の画像を読み込むか、</source>
        <translation>The picture is too large. Load another picture, or</translation>
    </message>
    <message>
        <source>２５０ピクセル以下×２５０ピクセル以下に変更してから読み込んでください。</source>
        <translation>resize it to 250 × 250 pixels or less and load it again.</translation>
    </message>
    <message>
        <source>&#x3000;のピクチャは存在しません。</source>
        <translation>: no such picture.</translation>
    </message>
    <message>
        <source>正しいファイル名を入力して下さい。</source>
        <translation>Please enter a correct file name.</translation>
    </message>
    <message>
        <source>よろしいですか？</source>
        <translation>Is that all right?</translation>
    </message>
    <message>
        <source>「%1」でよければ、「ＯＫ」ボタンを押して下さい。</source>
        <translation>If &quot;%1&quot; is the one, press &quot;OK&quot;.</translation>
    </message>
    <message>
        <source>「%1」は既に追加されています。別の名前を入力して下さい。</source>
        <translation>&quot;%1&quot; has already been added. Please enter another name.</translation>
    </message>
    <message>
        <source>入力された名前は既に使われています。別の名前に変えてください。</source>
        <translation>That name is already in use. Please choose another name.</translation>
    </message>
    <message>
        <source>%1&#x3000;のピクチャは存在しません。</source>
        <translation>%1: no such picture.</translation>
    </message>
    <message>
        <source>「%1」で新規登録します。</source>
        <translation>A new face &quot;%1&quot; will be registered.</translation>
    </message>
</context>
<context>
    <name>AlbumTexts</name>
    <message>
        <source>顔アルバム</source>
        <translation>Face Album</translation>
    </message>
    <message>
        <source>遊ぶ顔をダブルクリックするか、選んで「この顔で遊ぶ」を押して下さい。</source>
        <translation>Double-click the face to play, or select it and press “Play this face”.</translation>
    </message>
    <message>
        <source>パーティで遊べる、得点の出る顔だけが並んでいます。</source>
        <translation>Only the faces that are scored, which a party can play, are shown.</translation>
    </message>
    <message>
        <source>この顔で遊ぶ</source>
        <translation>Play this face</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>作った顔</source>
        <translation>Your face</translation>
    </message>
    <message>
        <source>サンプルの顔%1</source>
        <translation>Sample face %1</translation>
    </message>
</context>
<context>
    <name>CatalogueResult</name>
    <message>
        <source>顔の名前</source>
        <translation>The face name</translation>
    </message>
    <message>
        <source>ファイル名</source>
        <translation>A file name</translation>
    </message>
    <message>
        <source>位置データ</source>
        <translation>A position</translation>
    </message>
    <message>
        <source>%1に「&quot;」（二重引用符）が含まれているため、登録できません。</source>
        <translation>%1 contains a double quote (&quot;), so the face cannot be registered.</translation>
    </message>
    <message>
        <source>%1に改行が含まれているため、登録できません。</source>
        <translation>%1 contains a line break, so the face cannot be registered.</translation>
    </message>
    <message>
        <source>%1の文字「%2」は顔データファイルに保存できないため、登録できません。</source>
        <translation>%1 contains the character &quot;%2&quot;, which the face file cannot store, so the face cannot be registered.</translation>
    </message>
    <message>
        <source>顔データは%1件まで登録できます。これ以上登録できません。</source>
        <translation>Up to %1 faces can be registered. No more can be added.</translation>
    </message>
    <message>
        <source>顔データファイル（kao.text）を読み込めなかったため、登録できません。</source>
        <translation>The face file (kao.text) could not be read, so the face cannot be registered.</translation>
    </message>
    <message>
        <source>顔データファイル（kao.text）に書き込めなかったため、登録できませんでした。</source>
        <translation>The face file (kao.text) could not be written, so the face was not registered. </translation>
    </message>
    <message>
        <source>画像ファイルを保存できませんでした。</source>
        <translation>A picture file could not be saved. </translation>
    </message>
    <message>
        <source>顔データファイル（kao.text）が顔データの形をしていないため、書き換えずに残しました。登録できません。</source>
        <translation>The face file (kao.text) does not look like a face file, so it was left as it is. The face cannot be registered.</translation>
    </message>
    <message>
        <source>%1の文字「%2」を保存すると、顔データファイルの文字コードが正しく判別できなくなるため、登録できません。</source>
        <translation>%1 contains &quot;%2&quot;; saving it would make the face file&apos;s encoding impossible to tell, so the face cannot be registered.</translation>
    </message>
    <message>
        <source>ほかのvoduzが顔データファイル（kao.text）に登録中のため、登録できませんでした。しばらくしてから、もう一度登録してください。</source>
        <translation>Another voduz is registering a face in the face file (kao.text), so the face was not registered. Please try again in a moment.</translation>
    </message>
    <message>
        <source>顔データファイル（kao.text）の保護用ファイルを作れなかったため、登録できませんでした。</source>
        <translation>The lock file of the face file (kao.text) could not be made, so the face was not registered. </translation>
    </message>
    <message>
        <source>顔データファイル（kao.text）がほかで書き換えられたため、登録できませんでした。もう一度登録してください。</source>
        <translation>The face file (kao.text) was changed elsewhere, so the face was not registered. Please register it again.</translation>
    </message>
</context>
<context>
    <name>CommonDialog</name>
    <message>
        <source>ビットマップ</source>
        <translation>Bitmap</translation>
    </message>
    <message>
        <source>PNGイメージ</source>
        <translation>PNG image</translation>
    </message>
    <message>
        <source>JPEGイメージ</source>
        <translation>JPEG image</translation>
    </message>
    <message>
        <source>GIFイメージ</source>
        <translation>GIF image</translation>
    </message>
    <message>
        <source>全てのピクチャファイル</source>
        <translation>All picture files</translation>
    </message>
    <message>
        <source>WebPイメージ</source>
        <translation>WebP image</translation>
    </message>
</context>
<context>
    <name>EditorTexts</name>
    <message>
        <source>これ以上は追加できません。</source>
        <translation>No more faces can be added.</translation>
    </message>
    <message>
        <source>前回作成した顔は変更されますが、続けますか？</source>
        <translation>The face you made last time will be replaced. Continue?</translation>
    </message>
    <message>
        <source>（メニューの「ゲーム」－「顔の追加」から、前回作成した顔は追加できます。）</source>
        <translation>(You can add the face you made last time with &quot;Game&quot; - &quot;Add a Face&quot; in the menu.)</translation>
    </message>
    <message>
        <source>「読み込み」ボタンを押して作成したい顔を読み込んでください。</source>
        <translation>Press &quot;Load&quot; to load the picture you want to make a face from.</translation>
    </message>
    <message>
        <source>顔の作成を中止したいときは「キャンセル」ボタンを押して下さい</source>
        <translation>To stop making a face, press &quot;Cancel&quot;.</translation>
    </message>
    <message>
        <source>その顔は既に登録されています。もう一度「読み込み」ボタンを押して別の顔を選んで下さい。</source>
        <translation>That face is already registered. Press &quot;Load&quot; again and choose another picture.</translation>
    </message>
    <message>
        <source>画像のサイズが大きすぎます。別の画像を読み込むか、</source>
        <translation>The picture is too large. Load another picture, or</translation>
    </message>
    <message>
        <source>２５０ピクセル以下×２５０ピクセル以下に変更してから読み込んでください。</source>
        <translation>resize it to 250 × 250 pixels or less and load it again.</translation>
    </message>
    <message>
        <source>作成したい部分のボタンを押してください。</source>
        <translation>Press the button of the part you want to make.</translation>
    </message>
    <message>
        <source>顔の画面上で作成したい部分を</source>
        <translation>On the face, drag around</translation>
    </message>
    <message>
        <source>ドラッグして囲んでください。</source>
        <translation>the part you want to make.</translation>
    </message>
    <message>
        <source>別の作成したい部分のボタンを押してください。</source>
        <translation>Press the button of another part you want to make.</translation>
    </message>
    <message>
        <source>やり直したい場合はもう一度その部分のボタンを押してください。</source>
        <translation>To redo a part, press its button again.</translation>
    </message>
    <message>
        <source>塗りつぶしの色を変更したい場合は顔の画面上をクリックして下さい。</source>
        <translation>To change the fill colour, click on the face.</translation>
    </message>
    <message>
        <source>以上でよければ、この顔を登録しますので名前を入力して「OK」ボタンを押してください。</source>
        <translation>If all is well, enter a name and press &quot;OK&quot; to register this face.</translation>
    </message>
    <message>
        <source>顔の名前を入力して下さい。</source>
        <translation>Please enter a name for the face.</translation>
    </message>
    <message>
        <source>入力された名前は既に使われています。別の名前に変えてください。</source>
        <translation>That name is already in use. Please choose another name.</translation>
    </message>
    <message>
        <source>顔データを登録中・・・</source>
        <translation>Registering the face...</translation>
    </message>
    <message>
        <source>「顔選択」ボタンを押すごとに顔が変わるので、好きな顔が出たら「スタート」ボタンを押して下さい。</source>
        <translation>Each press of &quot;Pick&quot; shows another face; when you like the face, press &quot;Start&quot;.</translation>
    </message>
    <message>
        <source>%1&#x3000;のピクチャは存在しません。</source>
        <translation>%1: no such picture.</translation>
    </message>
    <message>
        <source>「読み込み」ボタンを押して、正しいファイル名を入力して下さい。</source>
        <translation>Press &quot;Load&quot; and enter a correct file name.</translation>
    </message>
    <message>
        <source>「%1」の範囲に幅か高さがないため、登録できません。</source>
        <translation>The area of &quot;%1&quot; has no width or height, so the face cannot be registered.</translation>
    </message>
    <message>
        <source>「%1」ボタンを押して、もう一度ドラッグして囲んでください。</source>
        <translation>Press &quot;%1&quot; and drag around it again.</translation>
    </message>
    <message>
        <source>顔データを登録できませんでした。</source>
        <translation>The face could not be registered.</translation>
    </message>
    <message>
        <source>大きな画像です。顔の部分を切り抜いて、２５０×２５０に収まるように縮小しますか？</source>
        <translation>This is a large picture. Crop it to the face and shrink it to fit 250 × 250?</translation>
    </message>
    <message>
        <source>おまかせ</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>顔が見つかりませんでした。</source>
        <translation>No face was found.</translation>
    </message>
    <message>
        <source>顔を自動で見つける機能が使えません。</source>
        <translation>Automatic face finding is not available.</translation>
    </message>
</context>
<context>
    <name>FaceRegistration</name>
    <message>
        <source>顔データを保存するフォルダーに書き込めないため、顔を登録できません。</source>
        <translation>The folder for face data cannot be written, so the face cannot be registered.</translation>
    </message>
</context>
<context>
    <name>FaceSpotlight</name>
    <message>
        <source>クリックするか、スペースキーを押すと進みます</source>
        <translation>Click or press Space to go on</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>得点</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>読み込み</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>ゲーム</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>顔の作成</source>
        <translation>Make a Face</translation>
    </message>
    <message>
        <source>顔の追加</source>
        <translation>Add a Face</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>ＢＧＭ</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>あり</source>
        <translation>On</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>View</translation>
    </message>
    <message>
        <source>全画面表示</source>
        <translation>Full Screen</translation>
    </message>
</context>
<context>
    <name>GameTexts</name>
    <message>
        <source>画面の表示色をHigh Color以上にしてお使い下さい。</source>
        <translation>Please set the display to High Color or more.</translation>
    </message>
    <message>
        <source>どこかをクリックするとゲームが始まります。</source>
        <translation>Click anywhere to start the game.</translation>
    </message>
    <message>
        <source>「顔選択」ボタンを押すごとに顔が変わるので、好きな顔が出たら「スタート」ボタンを押して下さい。</source>
        <translation>Each press of &quot;Pick&quot; shows another face; when you like the face, press &quot;Start&quot;.</translation>
    </message>
    <message>
        <source>練習モードです。目・鼻・口をそれぞれドラッグして顔の上に置いて下さい。</source>
        <translation>Practice mode. Drag the eyes, nose and mouth onto the face.</translation>
    </message>
    <message>
        <source>本番モードにするには「練習」ボタンを押して下さい。</source>
        <translation>To play blind, press &quot;Practice&quot;.</translation>
    </message>
    <message>
        <source>本番モードです。目・鼻・口をそれぞれドラッグして顔の上に置いて下さい。（但し、動き出すと消えますよ！）</source>
        <translation>Blind mode. Drag the eyes, nose and mouth onto the face. (But they vanish once they move!)</translation>
    </message>
    <message>
        <source>練習モードにするには「本番」ボタンを押して下さい。</source>
        <translation>To practise, press &quot;Blind&quot;.</translation>
    </message>
    <message>
        <source>「お披露目」ボタンを押して下さい。</source>
        <translation>Press &quot;Unveil&quot;.</translation>
    </message>
    <message>
        <source>「次へ」ボタンを押して下さい。</source>
        <translation>Press &quot;Next&quot;.</translation>
    </message>
    <message>
        <source>うまくできましたか？・・・</source>
        <translation>How did it go?...</translation>
    </message>
    <message>
        <source>もう一度やってみたい場合は、「もう一度」ボタンを押して下さい。</source>
        <translation>To play again, press &quot;Again&quot;.</translation>
    </message>
    <message>
        <source>次の画像ファイルが見つからないか、読み込めません。</source>
        <translation>These picture files are missing or cannot be read:</translation>
    </message>
    <message>
        <source>顔選択</source>
        <translation>Pick</translation>
    </message>
    <message>
        <source>スタート</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>お披露目</source>
        <translation>Unveil</translation>
    </message>
    <message>
        <source>練習</source>
        <translation>Practice</translation>
    </message>
    <message>
        <source>本番</source>
        <translation>Blind</translation>
    </message>
    <message>
        <source>次へ</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>もう一度</source>
        <translation>Again</translation>
    </message>
</context>
<context>
    <name>GroupCard</name>
    <message>
        <source>みんなのカード</source>
        <translation>Everyone&apos;s Card</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>ヘルプファイル %1 が読み込めませんでした。</source>
        <translation>The help file %1 could not be read.</translation>
    </message>
    <message>
        <source>voduz ヘルプ - %1</source>
        <translation>voduz Help - %1</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>はい</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>いいえ</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>PanelTexts</name>
    <message>
        <source>顔アルバム</source>
        <translation>Face album</translation>
    </message>
    <message>
        <source>全画面を終える</source>
        <translation>Leave full screen</translation>
    </message>
    <message>
        <source>パーティ</source>
        <translation>Party</translation>
    </message>
    <message>
        <source>★ %1さんの番です</source>
        <translation>★ %1&apos;s turn</translation>
    </message>
    <message>
        <source>%1点</source>
        <translation>%1 pts</translation>
    </message>
    <message>
        <source>－</source>
        <translation>–</translation>
    </message>
</context>
<context>
    <name>Parts</name>
    <message>
        <source>右目</source>
        <translation>R. eye</translation>
    </message>
    <message>
        <source>左目</source>
        <translation>L. eye</translation>
    </message>
    <message>
        <source>鼻</source>
        <translation>Nose</translation>
    </message>
    <message>
        <source>口</source>
        <translation>Mouth</translation>
    </message>
</context>
<context>
    <name>PartyHandOver</name>
    <message>
        <source>次は %1 さんの番です</source>
        <translation>Next up: %1</translation>
    </message>
    <message>
        <source>マウスとキーボードを渡して、準備ができたら押して下さい。</source>
        <translation>Hand over the mouse and keyboard, then press when ready.</translation>
    </message>
    <message>
        <source>はじめる</source>
        <translation>Start</translation>
    </message>
</context>
<context>
    <name>PartyPlay</name>
    <message>
        <source>次は %1さんの番です。</source>
        <translation>Next it is %1&apos;s turn.</translation>
    </message>
    <message>
        <source>「次の人へ」ボタンを押して、%1さんに交代して下さい。</source>
        <translation>Press &quot;Next&quot; to hand over to %1.</translation>
    </message>
    <message>
        <source>次の人へ</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>結果発表</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>みんなの番が終わりました。</source>
        <translation>Everyone has had a turn.</translation>
    </message>
    <message>
        <source>「結果発表」ボタンを押すと順位が出ます。</source>
        <translation>Press &quot;Results&quot; to see the ranking.</translation>
    </message>
    <message>
        <source>%1さん&#x3000;%2点&#x3000;▶&#x3000;結果発表へ</source>
        <translation>%1: %2 points  ▶  on to the results</translation>
    </message>
</context>
<context>
    <name>PartySetupDialog</name>
    <message>
        <source>部品の置き場所を一人ずつばらばらにする</source>
        <translation>Shuffle where the parts start for each player</translation>
    </message>
    <message>
        <source>目隠し（本番では顔を幕で隠し、枠だけ見せる）</source>
        <translation>Blindfold (a curtain hides the face in the real round; only its frame shows)</translation>
    </message>
    <message>
        <source>むずかしくする</source>
        <translation>Make it harder</translation>
    </message>
</context>
<context>
    <name>PartyTexts</name>
    <message>
        <source>採点の内訳…</source>
        <translation>Score Card…</translation>
    </message>
    <message>
        <source>パーティ…</source>
        <translation>Party…</translation>
    </message>
    <message>
        <source>パーティを終える</source>
        <translation>End the Party</translation>
    </message>
    <message>
        <source>採点の内訳</source>
        <translation>Score Card</translation>
    </message>
    <message>
        <source>ずれ</source>
        <translation>Off by</translation>
    </message>
    <message>
        <source>合計</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>得点</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>%1 点</source>
        <translation>%1 points</translation>
    </message>
    <message>
        <source>%1 px を超えるずれは %1 px として数えます。</source>
        <translation>A total over %1 px counts as %1 px.</translation>
    </message>
    <message>
        <source>点線：正しい位置&#x3000;矢印：置いた位置</source>
        <translation>Dotted: right place
Arrow: where placed</translation>
    </message>
    <message>
        <source>%1さん</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>保存…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>保存しました：%1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>クリップボードにコピーしました。</source>
        <translation>Copied to the clipboard.</translation>
    </message>
    <message>
        <source>画像を保存できませんでした。</source>
        <translation>The picture could not be saved.</translation>
    </message>
    <message>
        <source>PNG 画像 (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>パーティ</source>
        <translation>Party</translation>
    </message>
    <message>
        <source>遊ぶ人の名前を、遊ぶ順に入れて下さい（%1～%2人）。</source>
        <translation>Enter the players&apos; names in playing order (%1 to %2 players).</translation>
    </message>
    <message>
        <source>%1人目</source>
        <translation>Player %1</translation>
    </message>
    <message>
        <source>顔</source>
        <translation>Face</translation>
    </message>
    <message>
        <source>はじめる</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>サンプルの顔%1</source>
        <translation>Sample face %1</translation>
    </message>
    <message>
        <source>作った顔</source>
        <translation>Your face</translation>
    </message>
    <message>
        <source>★ %1さんの番です（%2人目／%3人）</source>
        <translation>★ %1&apos;s turn (%2 of %3)</translation>
    </message>
    <message>
        <source>%1さん&#x3000;%2点！</source>
        <translation>%1: %2 points!</translation>
    </message>
    <message>
        <source>%1さん&#x3000;%2点&#x3000;▶&#x3000;次は %3さんの番です</source>
        <translation>%1: %2 points  ▶  next: %3</translation>
    </message>
    <message>
        <source>パーティを終えますか？</source>
        <translation>End the party?</translation>
    </message>
    <message>
        <source>今夜の順位は残りません。</source>
        <translation>Tonight&apos;s ranking will not be kept.</translation>
    </message>
    <message>
        <source>結果発表</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>%1 の結果</source>
        <translation>Results for %1</translation>
    </message>
    <message>
        <source>%1位</source>
        <translation>#%1</translation>
    </message>
    <message>
        <source>この顔の歴代ベスト</source>
        <translation>Best ever on this face</translation>
    </message>
    <message>
        <source>今夜</source>
        <translation>tonight</translation>
    </message>
    <message>
        <source>まだ記録がありません。</source>
        <translation>No results yet.</translation>
    </message>
    <message>
        <source>クリックすると採点の内訳を開きます</source>
        <translation>Click to open the score card</translation>
    </message>
    <message>
        <source>記録ファイルが壊れていたので、次の名前で残し、記録を新しく始めます。</source>
        <translation>The results file was damaged. It was kept under this name and new results begin:</translation>
    </message>
    <message>
        <source>記録ファイルを読めないので、今夜の記録は保存しません。</source>
        <translation>The results file cannot be read, so tonight&apos;s results will not be saved.</translation>
    </message>
    <message>
        <source>記録を保存できませんでした。</source>
        <translation>The results could not be saved.</translation>
    </message>
    <message>
        <source>%1人以上の名前を入れて下さい。</source>
        <translation>Please enter at least %1 names.</translation>
    </message>
    <message>
        <source>遊べるのは%1人までです。</source>
        <translation>At most %1 can play.</translation>
    </message>
    <message>
        <source>名前は%1文字までにして下さい。</source>
        <translation>Please keep names to %1 characters.</translation>
    </message>
    <message>
        <source>同じ名前が２つあります。別の名前にして下さい。</source>
        <translation>Two names are the same. Please make them different.</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>顔アルバム…</source>
        <translation>Face Album…</translation>
    </message>
</context>
<context>
    <name>Picture</name>
    <message>
        <source>%1&#x3000;は画像ファイルではありません。</source>
        <translation>%1 is not a picture file.</translation>
    </message>
    <message>
        <source>%1&#x3000;のピクチャは読み込めません（壊れているか、読む権限がありません）。</source>
        <translation>%1: the picture cannot be read (it is damaged, or may not be read).</translation>
    </message>
    <message>
        <source>%1&#x3000;のピクチャは大きすぎて読み込めません。</source>
        <translation>%1: the picture is too large to load.</translation>
    </message>
</context>
<context>
    <name>RankingWindow</name>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>クリックで拡大</source>
        <translation>Click to enlarge</translation>
    </message>
    <message>
        <source>みんなのカードを保存…</source>
        <translation>Save Everyone&apos;s Card…</translation>
    </message>
    <message>
        <source>みんなのカードをコピー</source>
        <translation>Copy Everyone&apos;s Card</translation>
    </message>
</context>
<context>
    <name>ReplayWindow</name>
    <message>
        <source>リプレイ…</source>
        <translation>Replay…</translation>
    </message>
    <message>
        <source>リプレイ</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>%1 のリプレイ</source>
        <translation>Replay of %1</translation>
    </message>
    <message>
        <source>%1さんのリプレイ</source>
        <translation>%1&apos;s replay</translation>
    </message>
    <message>
        <source>画面をクリックすると早送りします</source>
        <translation>Click the picture to play it faster</translation>
    </message>
    <message>
        <source>×%1</source>
        <translation>×%1</translation>
    </message>
    <message>
        <source>もう一度見る</source>
        <translation>Watch again</translation>
    </message>
    <message>
        <source>GIF アニメで保存…</source>
        <translation>Save as animated GIF…</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>アニメーションを作っています…</source>
        <translation>Making the animation…</translation>
    </message>
    <message>
        <source>中止しました。</source>
        <translation>Stopped.</translation>
    </message>
    <message>
        <source>アニメーションのファイルと最後の画面をコピーしました。</source>
        <translation>Copied the animation&apos;s file and its last picture.</translation>
    </message>
    <message>
        <source>アニメーションを作れませんでした。</source>
        <translation>The animation could not be made.</translation>
    </message>
    <message>
        <source>アニメーションを保存できませんでした。</source>
        <translation>The animation could not be saved.</translation>
    </message>
    <message>
        <source>GIF アニメ (*.gif)</source>
        <translation>Animated GIF (*.gif)</translation>
    </message>
</context>
<context>
    <name>RevealCard</name>
    <message>
        <source>&#x3000;</source>
        <translation>  </translation>
    </message>
    <message>
        <source>・</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>SaveFailure</name>
    <message>
        <source>ディスクの空き容量が足りません。</source>
        <translation>There is not enough space left on the disk.</translation>
    </message>
    <message>
        <source>フォルダーが読み取り専用です（書き込む権限がありません）。</source>
        <translation>The folder is read-only (no permission to write).</translation>
    </message>
    <message>
        <source>保存先のフォルダーが見つかりません。</source>
        <translation>The folder to save in was not found.</translation>
    </message>
    <message>
        <source>ディスクが読み取り専用でマウントされています。</source>
        <translation>The disk is mounted read-only.</translation>
    </message>
    <message>
        <source>保存先が普通のファイルではありません。</source>
        <translation>The place to save is not an ordinary file.</translation>
    </message>
    <message>
        <source>ファイルが大きくなりすぎるため、保存しません。</source>
        <translation>The file would grow too large, so it is not saved.</translation>
    </message>
    <message>
        <source>ファイルを書き込めませんでした。</source>
        <translation>The file could not be written.</translation>
    </message>
    <message>
        <source>ユーザー用のデータフォルダーを作れませんでした。</source>
        <translation>Your own data folder could not be made.</translation>
    </message>
</context>
</TS>
