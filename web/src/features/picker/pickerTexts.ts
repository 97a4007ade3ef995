import type { SourceTable } from '../../i18n';

// Texts of the screen colour picker's panel.
export const pickerTexts = {
  'panel.color-picker.title': ['屏幕取色', 'Screen color picker'],
  'panel.color-picker.desc.idle': [
    '点「开始取色」，然后把鼠标移到想要的颜色上',
    'Press Start picking, then move the mouse over the color you want',
  ],
  'panel.color-picker.desc.picking': [
    '移动鼠标到目标位置，点击左键确认；按 Esc 取消',
    'Move the mouse to the target, left-click to confirm, Esc to cancel',
  ],
  'panel.color-picker.start': ['开始取色', 'Start picking'],
  'panel.color-picker.cancel': ['取消', 'Cancel'],
  'panel.color-picker.picking': [
    '正在取色…移动鼠标，左键确认，Esc 取消',
    'Picking… move the mouse, left-click to confirm, Esc to cancel',
  ],
  'panel.color-picker.hint.preview': ['预览中 · 坐标 {x}, {y}', 'Previewing · {x}, {y}'],
  'panel.color-picker.hint.picked': ['已取色 · 坐标 {x}, {y}', 'Picked · {x}, {y}'],
  'panel.color-picker.copyHex': ['复制 HEX', 'Copy HEX'],
  'panel.color-picker.copyRgb': ['复制 RGB', 'Copy RGB'],
  'panel.color-picker.empty': [
    '取到的颜色会显示在这里，并自动记进下面的历史。',
    'Picked colors show up here and are saved to the history below.',
  ],
  'panel.color-picker.history': ['最近取过的颜色', 'Recently picked'],
} as const satisfies SourceTable;
