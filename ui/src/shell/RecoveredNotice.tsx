import { useState } from 'preact/hooks';

/**
 * Says once, quietly, that the page started again after its process had stopped,
 * and that the table is the one the user had. It stays until it is dismissed.
 */
export function RecoveredNotice() {
  const [shown, setShown] = useState(true);
  return (
    <div role="status">
      {shown && (
        <div class="notice">
          <p>
            The calculator stopped unexpectedly and has restarted. Your table is as you left it.
          </p>
          <button type="button" class="small-button" onClick={() => setShown(false)}>
            OK
          </button>
        </div>
      )}
    </div>
  );
}
