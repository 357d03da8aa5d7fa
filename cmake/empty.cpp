// Gives every module library a translation unit, so a module without sources yet still links.
