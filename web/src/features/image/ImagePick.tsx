import { useId } from 'react';

export interface ImagePickProps {
  label: string;
  onPick: (file: File) => void;
  disabled?: boolean;
}

/** A labelled file chooser for images; the first chosen file is taken. */
export function ImagePick({ label, onPick, disabled = false }: ImagePickProps) {
  const id = useId();
  return (
    <div className="field">
      <label className="field-label" htmlFor={id}>
        {label}
      </label>
      <input
        id={id}
        className="image-pick"
        type="file"
        accept="image/*"
        disabled={disabled}
        onChange={(event) => {
          const file = event.target.files?.[0];
          if (file) onPick(file);
          // The same file chosen again is a new pick.
          event.target.value = '';
        }}
      />
    </div>
  );
}
