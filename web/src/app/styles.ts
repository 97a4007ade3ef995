// Every stylesheet of the pages, in cascade order. They all end up in one style sheet that every
// window loads with its first script; listing them here keeps their order the cascade's whichever
// scripts load later. The shared stylesheets come first, so every page's own rules follow them.
import '../host/base.css';
import '../kit/kit.css';
import '../frame/settings/settings.css';
import '../frame/toolPages/toolPages.css';
import '../frame/frame.css';
import '../windows/windows.css';
import '../windows/ball/ball.css';
import '../windows/quick/quick.css';
import '../kit/panelControls.css';
import '../windows/ring/file/fileRing.css';
import '../windows/ring/ring.css';
import '../services/banNotice.css';
import '../features/convert/convert.css';
import '../features/qr/qr.css';
import '../features/account/account.css';
import '../features/ai/ai.css';
import '../features/ai/chat/chat.css';
import '../features/clipboard/clipboard.css';
import '../features/encoding/encoding.css';
import '../features/files/files.css';
import '../features/hotkeys/hotkeys.css';
import '../features/image/image.css';
import '../features/picker/picker.css';
import '../features/rename/rename.css';
import '../features/text/text.css';
import '../features/utility/utility.css';
