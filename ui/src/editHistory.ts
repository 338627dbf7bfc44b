/**
 * Every edit typed into a field is kept for Undo, page-wide. In the desktop
 * window's engine that list has no limit and is held twice, in the page's
 * process and in the program's (about a kilobyte a field typed in), so over a
 * night of typing it is memory that only grows. A page cannot empty the list
 * directly, but the engine empties it whenever one of the page's frames closes,
 * so an empty frame is added and removed. A frame costs the program a few
 * kilobytes of its own that it keeps until the page goes, so this is done once
 * the edits of `FIELDS_KEPT` fields have piled up, not at every field.
 */
export const FIELDS_KEPT = 100;

export function boundEditHistory(doc: Document = document) {
  let typed = false;
  let fields = 0;
  doc.addEventListener(
    'input',
    (event) => {
      // Edits carry an input type; a drop-down's or slider's change does not.
      if ((event as InputEvent).inputType) typed = true;
    },
    true,
  );
  doc.addEventListener(
    'focusout',
    () => {
      if (!typed) return;
      typed = false;
      if (++fields < FIELDS_KEPT) return;
      fields = 0;
      // After the focus has moved, outside the event that moves it.
      setTimeout(() => {
        const frame = doc.createElement('iframe');
        frame.hidden = true;
        doc.body.append(frame);
        frame.remove();
      });
    },
    true,
  );
}
