/** A named configuration offered by a mode's preset drop-down. */
export interface Preset<Config> {
  name: string;
  config: Config;
}
