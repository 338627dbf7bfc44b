/**
 * Where the caret goes when the text a user typed gives way to `shown`: at the end
 * when nothing followed it ("1e4x" → "10000", so the next digit goes last), in
 * front of the same text as before when what followed the caret is still there
 * ("1x,1,2" → "1,1,2" puts it after the first 1), else no further than the part
 * both texts begin with.
 */
export function caretAfterReplacing(typed: string, caret: number, shown: string): number {
  const after = typed.slice(caret);
  if (after === '') return shown.length;
  if (shown.endsWith(after)) return Math.min(caret, shown.length - after.length);
  let common = 0;
  while (common < caret && typed[common] === shown[common]) common++;
  return common;
}
