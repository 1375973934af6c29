<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_DZ">
<context>
    <name>TNouvelle_installation</name>
    <message><source>Nouvelle installation</source><translation>تثبيت جديد</translation></message>
    <message><source>Ce poste n&apos;a pas encore de base de données. Choisissez les deux mots de passe de la nouvelle installation ; elle sera créée dans le dossier :</source><translation>لا توجد قاعدة بيانات على هذا الجهاز بعد. اختر كلمتي المرور للتثبيت الجديد؛ سيتم إنشاؤه في المجلد:</translation></message>
    <message><source>Mot de passe de ADMIN (1 à 5 caractères)</source><translation>كلمة مرور ADMIN (من 1 إلى 5 أحرف)</translation></message>
    <message><source>Confirmer le mot de passe de ADMIN</source><translation>تأكيد كلمة مرور ADMIN</translation></message>
    <message><source>Mot de passe de suppression (4 chiffres)</source><translation>كلمة مرور الحذف (4 أرقام)</translation></message>
    <message><source>Confirmer le mot de passe de suppression</source><translation>تأكيد كلمة مرور الحذف</translation></message>
    <message><source>Notez-les : ils ne peuvent pas être lus ensuite. ADMIN est le premier utilisateur ; le mot de passe de suppression est demandé avant chaque suppression.</source><translation>احتفظ بهما: لا يمكن قراءتهما لاحقا. ADMIN هو المستخدم الأول؛ وتُطلب كلمة مرور الحذف قبل كل حذف.</translation></message>
    <message><source>Quitter</source><translation>خروج</translation></message>
    <message><source>Créer</source><translation>إنشاء</translation></message>
    <message><source>Le mot de passe de ADMIN a de 1 à 5 caractères.</source><translation>كلمة مرور ADMIN من 1 إلى 5 أحرف.</translation></message>
    <message><source>Les deux mots de passe de ADMIN ne sont pas les mêmes.</source><translation>كلمتا مرور ADMIN غير متطابقتين.</translation></message>
    <message><source>Le mot de passe de suppression a 4 chiffres.</source><translation>كلمة مرور الحذف من 4 أرقام.</translation></message>
    <message><source>Les deux mots de passe de suppression ne sont pas les mêmes.</source><translation>كلمتا مرور الحذف غير متطابقتين.</translation></message>
    <message><source>La création de l&apos;installation a échoué :</source><translation>فشل إنشاء التثبيت:</translation></message>
</context>
</TS>
