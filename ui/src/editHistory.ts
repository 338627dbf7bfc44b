/**
 * Every edit typed into a field is kept for Undo, page-wide. In the desktop
 * window's engine that list has no limit and lives twice, in the page's process
 * and in the program's, so over a night of typing it is memory that only grows.
 * A page cannot empty it directly, but the engine empties the whole page's list
 * whenever one of its frames closes. So once the user has typed in a field and
 * leaves it, an empty frame is added and removed straight away: Undo still works
 * while typing in a field, and nothing older is held.
 */
export function forgetFinishedEdits(doc: Document = document) {
  let typed = false;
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
