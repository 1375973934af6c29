<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_DZ">
<context>
    <name>TUpgrade</name>
    <message><source>Mise à jour de la base de données (%1 sur %2)...</source><translation>جاري تحديث قاعدة البيانات (%1 من %2)...</translation></message>
    <message><source>Cette base de données a été mise à jour par une version plus récente du programme. Installez cette version pour l&apos;ouvrir.</source><translation>تم تحديث قاعدة البيانات هذه بإصدار أحدث من البرنامج. قم بتثبيت هذا الإصدار لفتحها.</translation></message>
    <message><source>La mise à jour de la base de données a échoué :</source><translation>فشل تحديث قاعدة البيانات:</translation></message>
</context>
</TS>
