/**
 * The desktop window's shell, where the page runs in one: the page hands it the
 * table as text after every change, on one message channel, and a page loaded
 * afresh after its process died finds the text the shell kept as `keptTable`,
 * set before the page's own scripts run. The shell keeps the text in memory only.
 */
declare global {
  interface Window {
    // The channel of the Linux shell (WebKitGTK) and of the Windows shell (WebView2).
    webkit?: { messageHandlers?: { table?: { postMessage(text: string): void } } };
    chrome?: { webview?: { postMessage(message: unknown): void } };
    keptTable?: unknown;
  }
}

export interface DesktopShell {
  /** The text of the table kept from before the page's process died, if any. */
  keptText: string | null;
  /** Hands the shell the table's text. */
  hand(text: string): void;
}

/** The shell, or null where the page does not run in a desktop window. */
export function desktopShell(): DesktopShell | null {
  const channel = window.webkit?.messageHandlers?.table ?? window.chrome?.webview;
  if (!channel) return null;
  const kept = window.keptTable;
  return {
    keptText: typeof kept === 'string' ? kept : null,
    hand: (text) => channel.postMessage(text),
  };
}
