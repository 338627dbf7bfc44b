import { useRegisterSW } from 'virtual:pwa-register/preact';

/**
 * Registers the service worker once the page has loaded and says when a new version
 * has been fetched. That version waits for the next start, or restarts the app at
 * once when the player asks for it; the table is kept on the device either way.
 */
export function UpdateNotice() {
  const {
    needRefresh: [newVersion, setNewVersion],
    updateServiceWorker,
  } = useRegisterSW({ immediate: false });
  return (
    <div role="status">
      {newVersion && (
        <div class="notice update-notice">
          <p>
            A new version is ready. It starts the next time you open the calculator; restarting now
            keeps your table.
          </p>
          <div class="update-notice-actions">
            <button type="button" class="small-button" onClick={() => updateServiceWorker()}>
              Restart now
            </button>
            <button type="button" class="small-button" onClick={() => setNewVersion(false)}>
              Later
            </button>
          </div>
        </div>
      )}
    </div>
  );
}
