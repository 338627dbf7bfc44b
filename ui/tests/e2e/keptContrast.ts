// The default theme's colours are the product's own look and stay exactly as they
// are; a few of its text colours fall short of 4.5:1 on what they stand on. These
// are all such findings, each with where it shows and why it stays. Users who need
// more contrast get the raised theme (prefers-contrast: more), which has none.
// Colours are as the accessibility checker reports them: text, then background.

export interface KeptFinding {
  text: string;
  background: string;
  where: string;
  why: string;
}

const hintWhy =
  'gray 500 is the theme colour of every hint, help line, legend and the matrix subtitle: secondary text drawn quieter than labels (3.05:1)';
const orangeWhy =
  'orange 500 is the accent of the selected mode and of the Results RESET, with light text on it (2.6–2.9:1)';
const holderWhy =
  "a traditional holder's tile is green 600 (green 700 under the pointer) with the default text and its state line at 75% (2.2–4.5:1)";

export const keptDefaultContrast: readonly KeptFinding[] = [
  {
    text: '#6a7282',
    background: '#252541',
    where: 'hints, help lines, legends, matrix subtitle',
    why: hintWhy,
  },
  { text: '#ffffff', background: '#ff6900', where: 'the selected mode button', why: orangeWhy },
  { text: '#f3f4f6', background: '#ff6900', where: 'the Results RESET', why: orangeWhy },
  {
    text: '#f3f4f6',
    background: '#f54900',
    where: 'the Results RESET under the pointer',
    why: orangeWhy,
  },
  { text: '#f3f4f6', background: '#00a63e', where: "a holder tile's name", why: holderWhy },
  { text: '#b6e1c8', background: '#00a63e', where: 'a holder tile\'s "Has squid"', why: holderWhy },
  {
    text: '#f3f4f6',
    background: '#008236',
    where: "a holder tile's name under the pointer",
    why: holderWhy,
  },
  {
    text: '#b6d8c6',
    background: '#008236',
    where: 'a holder tile\'s "Has squid" under the pointer',
    why: holderWhy,
  },
  {
    text: '#7c4d28',
    background: '#252541',
    where: 'the percentages of the disabled sliders',
    why: 'a slider row is drawn at 40% while nobody holds the button, to show it is off; a disabled control is exempt from the contrast rule, but the checker cannot tell (2.07:1)',
  },
];
