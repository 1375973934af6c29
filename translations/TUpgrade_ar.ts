<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_DZ">
<context>
    <name>TUpgrade</name>
    <message><source>Mise à jour de la base de données (%1 sur %2)...</source><translation>جاري تحديث قاعدة البيانات (%1 من %2)...</translation></message>
    <message><source>Cette base de données a été mise à jour par une version plus récente du programme. Installez cette version pour l&apos;ouvrir.</source><translation>تم تحديث قاعدة البيانات هذه بإصدار أحدث من البرنامج. قم بتثبيت هذا الإصدار لفتحها.</translation></message>
    <message><source>La mise à jour de la base de données a échoué :</source><translation>فشل تحديث قاعدة البيانات:</translation></message>
    <message><source>Les anciens mots de passe en clair restent lisibles dans l&apos;espace libéré du fichier de la base de données du serveur : d&apos;autres postes y étaient connectés. Relancez le programme en SYSDBA quand aucun poste n&apos;est connecté, ou exécutez sur le serveur, aucun poste connecté :</source><translation>لا تزال كلمات المرور القديمة غير المشفرة مقروءة في المساحة المحررة من ملف قاعدة البيانات على الخادم: كانت حواسيب أخرى متصلة بها. أعد تشغيل البرنامج بصفة SYSDBA عندما لا يكون أي حاسوب متصلاً، أو نفّذ على الخادم، دون أي حاسوب متصل:</translation></message>
    <message><source>La base de données du serveur n&apos;a pas pu être refaite. Sa sauvegarde, faite juste avant, est gardée sur ce poste : %1
Restaurez-la depuis ce poste, aucun poste connecté :</source><translation>تعذرت إعادة إنشاء قاعدة البيانات على الخادم. نسختها الاحتياطية، المأخوذة قبل ذلك مباشرة، محفوظة على هذا الحاسوب: %1
استعدها من هذا الحاسوب، دون أي حاسوب متصل:</translation></message>
</context>
</TS>
