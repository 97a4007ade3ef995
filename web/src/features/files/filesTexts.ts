import type { SourceTable } from '../../i18n';

// Texts of the file tool panels: the archive extraction panel.
export const filesTexts = {
  'panel.unzip.pick': ['选一个压缩包', 'Pick an archive'],
  'panel.unzip.hint': ['点这里选，或者把压缩包拖进来', 'Click to pick one, or drop an archive here'],
  'panel.unzip.selected': ['{name} · {size}', '{name} · {size}'],
  'panel.unzip.start': ['解压到同名文件夹', 'Extract to a folder'],
  'panel.unzip.busy': ['正在解压…', 'Extracting…'],
  'panel.unzip.done': ['解开 {files} 个文件、{dirs} 个文件夹，共 {size}', 'Unpacked {files} files and {dirs} folders, {size} in total'],
  'panel.unzip.skipped': ['跳过 {n} 项：', 'Skipped {n}:'],
  'panel.unzip.copyPath': ['复制文件夹路径', 'Copy the folder path'],
  'panel.unzip.clear': ['换一个', 'Pick another'],
  'panel.unzip.note': [
    '全程在本机解压，不上传；支持 zip / 7z / tar / tar.gz，rar 暂时不行。',
    'Extracted on this device, nothing is uploaded; zip / 7z / tar / tar.gz, no rar yet.',
  ],
  'panel.unzip.err.notArchive': ['这不是支持的压缩包（zip / 7z / tar / tar.gz）', 'That is not a supported archive (zip / 7z / tar / tar.gz)'],
} as const satisfies SourceTable;
