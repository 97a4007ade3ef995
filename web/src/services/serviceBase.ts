declare const __TAVRIN_AI_SERVICE_BASE__: string;

/** The online service's base address, ending in /ai; fixed when the pages are built. */
export const aiServiceBase: string = __TAVRIN_AI_SERVICE_BASE__;

/** How this program names the device it runs on to the service. */
export const deviceLabel = '岚舟桌面端';
